#pragma once
// The add-in object bar under test: a host window, the bar in it, a window standing in for
// the active view that keeps every tool record it is posted, and the commands the bar sends.

#include "designer/shell/CImportObjectBar.h"
#include "designer/view/ViewMessages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Keeps a copy of every tool record that FVM_SETEXTERNALTYPE brings.
class ToolRecordView : public plat::Window {
public:
    std::vector<ExternalToolRecord> records;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if (message == FVM_SETEXTERNALTYPE) {
            ExternalToolRecord record;
            std::memcpy(&record, reinterpret_cast<const void*>(wParam), sizeof record);
            EXPECT_EQ(lParam, 0);
            records.push_back(record);
            return 0;
        }
        return DefWindowProc(message, wParam, lParam);
    }
};

class ImportObjectBarFixture : public ::testing::Test {
protected:
    // Creates the bar width pixels wide over annex.
    void MakeBar(IAnnexlib* annex, int width = 600)
    {
        ASSERT_TRUE(host.Create("host", plat::WS_OVERLAPPED | plat::WS_VISIBLE, plat::Rect(0, 0, width, 40), nullptr));
        ASSERT_TRUE(view.Create("view", plat::WS_OVERLAPPED, plat::Rect(0, 0, 10, 10), nullptr));
        bar.SetAnnexlib(annex);
        bar.SetCommandSink([this](unsigned command) { commands.push_back(command); });
        bar.SetViewLookup([this] { return view.GetSafeHwnd(); });
        ASSERT_TRUE(bar.Create({}, plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(0, 0, width, 27), host.GetSafeHwnd(),
                               CImportObjectBar::kBarId));
    }
    // Sizes the type window (its layout follows).
    void SizeTypeWindow(int width) { plat::MoveWindow(types().GetSafeHwnd(), 0, 0, width, 21, TRUE); }
    CExternalObjWnd& types() { return bar.TypeWindow(); }
    // Delivers the posted picks: the type window posts its command to itself, then the
    // tool record to the view.
    static void Deliver()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    plat::Window host;
    ToolRecordView view;
    CImportObjectBar bar;
    std::vector<unsigned> commands;
};

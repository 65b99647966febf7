#pragma once
// A host of the fill-in control as the designer is one: the control created by ProgID
// through a control site under an offscreen parent window, called by dispatch identifier,
// its events recorded by name, its message boxes and dialogs answered through the hooks.

#include "controls/filler/api/Fillpane.h"
#include "controls/filler/tests/FormBuilder.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CVlxFillerCtrl;
class QImage;
class QWidget;
namespace filler {
class FillerToolBar;
}

namespace fillertest {

class FillerHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    plat::Variant Get(DISPID id);
    HRESULT Put(DISPID id, const plat::Variant& value);
    plat::Variant Call(DISPID id, std::initializer_list<plat::Variant> args = {});
    bool CallBool(DISPID id, std::initializer_list<plat::Variant> args = {}) { return Call(id, args).AsBool(); }
    long CallLong(DISPID id) { return Call(id).AsI4(); }

    // Opens a form built from spec through a file; true when the control took it.
    bool Open(const FormSpec& spec);
    // Every event fired since the last call, by name, in order; clears the record.
    std::vector<std::string> TakeEvents();
    std::string TempPath(const std::string& name) const
    {
        // Before SetUp the folder is not made yet and the path would land in the root folder.
        EXPECT_FALSE(m_folder.empty()) << "temporary path asked for before SetUp";
        return m_folder + "/" + name;
    }

    // The control object behind the site, its window and the child windows by id.
    CVlxFillerCtrl& Control() const;
    plat::HWND ControlWindow() const { return m_site->GetSafeHwnd(); }
    plat::HWND Child(int id) const;
    // Tool bar 101 or 100.
    filler::FillerToolBar& Bar(bool main) const;
    // Sends a command of the tool bars to the control.
    void Command(UINT id);
    QImage Grab() const;
    // The text in the zoom combo and in the record-number edit.
    std::string ZoomText() const;
    std::string NumberText() const;
    // The database's current record set and its row-0 text in the first column.
    long DatabaseIndex() const;
    std::string CurrentText() const;
    // The texts of the record sets in display order (moves through them, back to the first).
    std::vector<std::string> DisplayedTexts();
    // Answers the sort dialog with a column and an order for the next Sort.
    void AnswerSort(int column, int order);

    // Answers of the dialogs, by kind; none answers IDCANCEL.
    std::map<std::string, std::function<int(void* dialog)>> m_answers;
    // Answer of message boxes (IDYES for the delete confirmation unless changed).
    int m_messageAnswer = plat::IDYES;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_events;
    // Runs while DataChanged is fired, as a host's handler does.
    std::function<void()> m_onDataChanged;
    std::unique_ptr<plat::ControlSite> m_site;
    plat::Window m_parent;
    std::string m_folder;
};

} // namespace fillertest

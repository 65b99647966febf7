// One started designer for a whole test suite and a fresh, empty form for each test.
#pragma once

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

class DesignerAppFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vlxtest::IsolateUserSettings();
        StartApp();
    }
    // Suites that change settings before the start call this after their changes.
    static void StartApp()
    {
        s_app = new CVellumixApp;
        ASSERT_TRUE(s_app->InitInstance());
    }
    static void TearDownTestSuite()
    {
        s_app->ExitInstance();
        delete s_app;
        s_app = nullptr;
    }
    void SetUp() override
    {
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
    }
    // Closes every form without asking to save it; dialogs are answered as by default again.
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
    }
    // Keys typed from here on reach the active form: the start's splash, which takes the
    // first key while it is up, is gone and the main window is active.
    static void ReadyForKeys()
    {
        CSplashWnd::HideSplashScreen();
        Main()->activateWindow();
        Settle();
    }
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // The text of the field editor that has the focus, if one has it.
    static std::string FocusText()
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (auto* editor = dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(window)))
                return editor->GetText();
        return "<no field editor>";
    }
    // A key and typed text go to whatever has the focus, as a user's keyboard does.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        Settle();
    }
    static void Type(const char* text)
    {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
        Settle();
    }
    static CMainFrame* Main() { return s_app->MainFrame(); }
    CVellumixView* View() const { return m_child->View(); }
    IFileComponent* Doc() const { return View()->Component(); }
    // The first object of kind on the current layer, or null.
    CVlxObjectBase* FirstOfKind(LONG kind) const
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        if (!layer) return nullptr;
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object->Core() && object->Core()->GetKind() == kind) return object;
        return nullptr;
    }

    static inline CVellumixApp* s_app = nullptr;
    CChildFrame* m_child = nullptr;
};

// One started designer for a whole test suite and a fresh, empty form for each test.
#pragma once

#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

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
    static CMainFrame* Main() { return s_app->MainFrame(); }
    CVellumixView* View() const { return m_child->View(); }
    IFileComponent* Doc() const { return View()->Component(); }

    static inline CVellumixApp* s_app = nullptr;
    CChildFrame* m_child = nullptr;
};

// The start's splash as a user meets it when the designer starts with a form to open.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "platform/tests/TestSupport.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

#include <string>

namespace end_to_end_splash {

TEST(EndToEndSplash, AFormOpenedAtStartIsNotCoveredByTheSplash)
{
    vlxtest::IsolateUserSettings();
    vlxtest::InstallDefaultAnswers();
    const std::string form = vlxtest::MakeTempDir() + "/started.vlx";
    {
        CVellumixDoc doc;
        ASSERT_TRUE(doc.OnSaveDocument(form));
    }
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance({form}));
    ASSERT_EQ(app.MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(CSplashWnd::IsShown());
    app.MainFrame()->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.ExitInstance();
}

} // namespace end_to_end_splash

// The start's splash as a user meets it when the designer starts with a form to open.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "document/PasswordDialog.h"
#include "document/api/FormRecords.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

// Boxes that start shows before the user may touch the designer: the Password box of a
// protected form given on the command line, and a message about a form (a missing form here,
// as a missing add-in is told the same way). None of them waits under the splash.
TEST(EndToEndSplash, ABoxThatNeedsAnAnswerAtStartIsNotUnderTheSplash)
{
    vlxtest::IsolateUserSettings();
    const std::string folder = vlxtest::MakeTempDir();
    const std::string protectedForm = folder + "/protected.vlx";
    {
        CVellumixDoc doc;
        PasswordRecord password;
        std::strncpy(password.text, "secret", sizeof password.text);
        ASSERT_EQ(doc.Component()->SetPassword(&password, FALSE), S_OK);
        ASSERT_TRUE(doc.OnSaveDocument(protectedForm));
    }
    struct Case {
        std::string form;
        const char* box;
    };
    for (const Case& c : {Case{protectedForm, "the Password box"}, Case{folder + "/missing.vlx", "the message"}}) {
        const vlxtest::HookGuard restore;
        std::vector<bool> splashAbove;
        plat::SetModalHook([&splashAbove](const plat::ModalRequest& request) -> int {
            if (request.kind != "CFormPasswordDlg") return plat::IDCANCEL;
            splashAbove.push_back(CSplashWnd::IsShown());
            static_cast<CFormPasswordDlg*>(request.dialog)->text = "secret";
            return plat::IDOK;
        });
        plat::SetMessageBoxHook([&splashAbove](const plat::MessageBoxRequest&) {
            splashAbove.push_back(CSplashWnd::IsShown());
            return plat::IDOK;
        });
        CVellumixApp app;
        ASSERT_TRUE(app.InitInstance({c.form}));
        EXPECT_EQ(splashAbove, std::vector<bool>{false}) << c.box;
        app.MainFrame()->MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.ExitInstance();
    }
}

} // namespace end_to_end_splash

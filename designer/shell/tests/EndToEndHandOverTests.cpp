// A later start hands a password-protected form to the running designer, and the user
// answers the Password box the running designer shows.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/SingleInstance.h"
#include "document/PasswordDialog.h"
#include "document/api/FormRecords.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace end_to_end_hand_over {

constexpr const char* kPassword = "secret";

void WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The box's own event loop while the user types: whatever arrives meanwhile (the end of
// the hand-over's connection among it) is handled there, over a good many rounds.
void RunBoxLoop()
{
    QEventLoop loop;
    int rounds = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (++rounds == 50) loop.quit();
    });
    tick.start();
    loop.exec();
}

class EndToEndHandOver : public testing::Test {
protected:
    void SetUp() override
    {
        vlxtest::IsolateUserSettings();
        vlxtest::InstallDefaultAnswers();
        m_form = vlxtest::MakeTempDir() + "/protected.vlx";
        CVellumixDoc doc;
        PasswordRecord password;
        std::strncpy(password.text, kPassword, sizeof password.text);
        ASSERT_EQ(doc.Component()->SetPassword(&password, FALSE), S_OK);
        ASSERT_TRUE(doc.OnSaveDocument(m_form));
    }
    void TearDown() override { vlxtest::InstallDefaultAnswers(); }

    static int OpenForms(const CVellumixApp& app) { return int(app.MainFrame()->MdiArea()->subWindowList().size()); }

    std::string m_form;
};

TEST_F(EndToEndHandOver, AProtectedFormHandedOverOpensOnceItsPasswordIsTyped)
{
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());
    int boxes = 0;
    const vlxtest::HookGuard restore;
    plat::SetModalHook([&boxes](const plat::ModalRequest& request) -> int {
        if (request.kind != "CFormPasswordDlg") return plat::IDCANCEL;
        ++boxes;
        RunBoxLoop();
        static_cast<CFormPasswordDlg*>(request.dialog)->text = kPassword;
        return plat::IDOK;
    });
    ASSERT_TRUE(SingleInstance(DesignerInstanceName()).HandOver({m_form}));
    WaitFor([&] { return OpenForms(app) == 1; });
    // The designer goes on after the box: later events find nothing of the ended connection.
    RunBoxLoop();
    EXPECT_EQ(boxes, 1);
    ASSERT_EQ(OpenForms(app), 1);
    auto* child = dynamic_cast<CChildFrame*>(app.MainFrame()->MdiArea()->subWindowList().front());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Document()->PathName(), m_form);
    app.MainFrame()->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.ExitInstance();
}

} // namespace end_to_end_hand_over

// Starting the designer with forms on its command line, as a user does from a form's folder,
// and handing them to the designer that already runs.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/SingleInstance.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the application object inside the test process with forms on its command line, then checks
// which documents are open and which message boxes were shown. The fixture prepares the profile,
// the form files and the working directory before a test creates its app, because relative names
// depend on that directory. Messages are collected as they appear and taken out by the test for
// checking. A test that opened forms closes them before it calls ExitInstance.
constexpr const char* kOptions = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";

// A fresh profile whose document folder is not the folder the user starts from, and a
// saved form in the folder the user starts from.
class CommandLineStart : public testing::Test {
protected:
    void SetUp() override
    {
        vlxtest::IsolateUserSettings();
        vlxtest::InstallDefaultAnswers();
        // The result is dropped on purpose: messages left from earlier would upset the exact
        // counts the tests expect.
        vlxtest::TakeShownMessages();
        m_documents = vlxtest::MakeTempDir();
        plat::RegistryKey::Create(plat::Hive::CurrentUser, kOptions)
            ->SetString("Vellumix Document Location", m_documents);
        m_forms = vlxtest::MakeTempDir();
        for (const char* name : {"form.vlx", "other.vlx"}) {
            CVellumixDoc doc;
            ASSERT_TRUE(doc.OnSaveDocument(m_forms + "/" + name));
        }
        // The working directory belongs to the whole process, so it is remembered here for
        // TearDown to put back.
        m_started = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(m_forms));
    }
    void TearDown() override
    {
        QDir::setCurrent(m_started);
        // Also replaces a message box hook that a test has set, which may refer to that test's
        // locals.
        vlxtest::InstallDefaultAnswers();
        vlxtest::TakeShownMessages();
    }

    // Paths of the open forms, read from the MDI area's windows; a window that is not a
    // CChildFrame is left out.
    static std::vector<std::string> OpenPaths(const CVellumixApp& app)
    {
        std::vector<std::string> paths;
        for (QMdiSubWindow* sub : app.MainFrame()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) paths.push_back(child->Document()->PathName());
        return paths;
    }
    // Runs this thread's events until done holds, in rounds of at most 50 ms. After 10 seconds it
    // returns anyway without failing, so callers check the result themselves.
    static void WaitFor(const std::function<bool()>& done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Clears the modified flags first so that closing has no changes to ask about. Qt deletes
    // closed windows through DeferredDelete events, which are sent here explicitly so that the
    // windows are gone before ExitInstance.
    static void CloseAll(CVellumixApp& app)
    {
        for (QMdiSubWindow* sub : app.MainFrame()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        app.MainFrame()->MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string m_documents;
    std::string m_forms;
    QString m_started;
};

TEST_F(CommandLineStart, RelativePathsOpenFromTheStartingFolderAndAMissingOneIsReported)
{
    CVellumixApp app;
    // The missing form does not make the start fail: the other one opens, and one message tells of
    // the missing one.
    ASSERT_TRUE(app.InitInstance({"form.vlx", "missing.vlx"}));
    EXPECT_EQ(OpenPaths(app), std::vector<std::string>{m_forms + "/form.vlx"});
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The name was given without a folder, so the full path in the message shows that it was
    // resolved against the starting folder.
    EXPECT_NE(shown[0].text.find(m_forms + "/missing.vlx"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find("cannot be found"), std::string::npos) << shown[0].text;
    CloseAll(app);
    app.ExitInstance();
}

TEST_F(CommandLineStart, ALaterStartHandsOverItsRelativePathsAndTheBoxesComeOneAtATime)
{
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());

    // The designer program started from the forms' folder, as a user types it.
    QProcess later;
    later.setWorkingDirectory(QString::fromStdString(m_forms));
    later.start(QStringLiteral(VLX_DESIGNER_PROGRAM), {QStringLiteral("form.vlx")});
    // This blocks without running the thread's event loop; the wait below gives the running app
    // its turn to open the form.
    ASSERT_TRUE(later.waitForFinished(60000));
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    WaitFor([&] { return !OpenPaths(app).empty(); });
    EXPECT_EQ(OpenPaths(app), std::vector<std::string>{m_forms + "/form.vlx"});

    // While the user reads the box about one missing form, another start hands over another.
    int open = 0;
    int mostOpen = 0;
    std::vector<std::string> texts;
    const vlxtest::HookGuard restore;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& request) {
        // Counts boxes open at the same time. A second box inside the first would raise open to 2,
        // and mostOpen keeps that peak after both have closed.
        mostOpen = std::max(mostOpen, ++open);
        texts.push_back(request.text);
        // Only the first box hands over another path; otherwise each box would lead to a further
        // one.
        if (texts.size() == 1) {
            EXPECT_TRUE(SingleInstance(DesignerInstanceName()).HandOver(AbsoluteCommandLinePaths({"gone.vlx"})));
            // Once the second path has arrived it waits in line; a second box now would be a fault.
            WaitFor([&] { return app.HasWaitingHandOvers() || texts.size() > 1; });
            EXPECT_TRUE(app.HasWaitingHandOvers());
        }
        --open;
        return plat::IDOK;
    });
    ASSERT_TRUE(SingleInstance(DesignerInstanceName()).HandOver(AbsoluteCommandLinePaths({"lost.vlx"})));
    // A text is recorded while its box is still open, so open must be back at 0 as well.
    WaitFor([&] { return texts.size() == 2 && open == 0; });
    EXPECT_EQ(mostOpen, 1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("lost.vlx"), std::string::npos);
    EXPECT_NE(texts[1].find("gone.vlx"), std::string::npos);
    CloseAll(app);
    app.ExitInstance();
}

TEST_F(CommandLineStart, AnOpenFormComesForwardInsteadOfASecondCopy)
{
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance({"form.vlx", "other.vlx"}));
    ASSERT_EQ(OpenPaths(app).size(), 2u);
    // The extra "/./" spells the same file differently, so comparing the plain strings would not
    // find the open form.
    CVellumixDoc* first = app.OpenDocumentFile(m_forms + "/./form.vlx");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PathName(), m_forms + "/form.vlx");
    EXPECT_EQ(OpenPaths(app).size(), 2u);
    // form.vlx was named before other.vlx on the command line, so it has to be brought forward to
    // be the active one.
    EXPECT_EQ(app.MainFrame()->ActiveChildFrame(), first->Frame());
    CloseAll(app);
    app.ExitInstance();
}

TEST_F(CommandLineStart, ATruncatedFormIsCalledDamagedOrIncomplete)
{
    const QString path = QString::fromStdString(m_forms + "/form.vlx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cuts only the last 20 bytes. The beginning stays intact, so the file is still taken for a
    // form, unlike the foreign files in the next test.
    ASSERT_TRUE(file.resize(file.size() - 20));
    file.close();
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance({"form.vlx"}));
    EXPECT_TRUE(OpenPaths(app).empty());
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("damaged or incomplete"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find("form.vlx"), std::string::npos) << shown[0].text;
    // The user is told what is wrong with the file, not at which position reading stopped.
    EXPECT_EQ(shown[0].text.find("offset"), std::string::npos) << shown[0].text;
    app.ExitInstance();
}

TEST_F(CommandLineStart, AnEmptyOrForeignFileIsNamedInItsMessage)
{
    // Start-up moves to the document folder: the second start is given the full path.
    const std::string path = m_forms + "/form.vlx";
    // Two contents, no bytes at all and 4096 equal bytes, must lead to the same message.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(4096, '\x5a')}) {
        QFile file(QString::fromStdString(path));
        // Truncate removes the form that SetUp saved, so the file holds nothing but these bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Each round has an app of its own, ended with ExitInstance before the next one is
        // created.
        CVellumixApp app;
        ASSERT_TRUE(app.InitInstance({path}));
        EXPECT_TRUE(OpenPaths(app).empty());
        const auto shown = vlxtest::TakeShownMessages();
        // The size printed on failure, 0 or 4096, tells which content was being tried.
        ASSERT_EQ(shown.size(), 1u) << bytes.size();
        EXPECT_NE(shown[0].text.find("Not a valid Vellumix file!"), std::string::npos) << shown[0].text;
        EXPECT_NE(shown[0].text.find("form.vlx"), std::string::npos) << shown[0].text;
        app.ExitInstance();
    }
}

// Does without the fixture, since its SetUp stores a document folder in the options and the
// default would not show.
TEST(FreshProfileStart, TheDocumentFolderIsTheUsersDocumentsFolder)
{
    vlxtest::IsolateUserSettings();
    CVellumixApp app;
    // Only the steps needed to load the options are run; no form is opened.
    ASSERT_TRUE(app.CreateStartupComponents());
    app.LoadOptions();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Where the Documents folder does not exist, the home folder is expected instead.
    EXPECT_EQ(app.m_documentFolder, (QDir(documents).exists() ? documents : QDir::homePath()).toStdString());
    EXPECT_NE(app.m_documentFolder, QCoreApplication::applicationDirPath().toStdString());
}

} // namespace

// The desktop's print actions: the designer started with "--print-to PRINTER FILE..." prints
// each form on that printer without the print dialog and ends without showing itself. Its
// messages go to standard error: nobody is there to close a box.
#include "common/VlxLayerBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/DesignerCommandLine.h"
#include "designer/shell/tests/PrivateCups.h"
#include "designer/view/print/DesignerPrinter.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrinterSettings.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the designer's application object inside the test process and compares what it printed with
// what it wrote to standard error. The printing tests first let one application build and save the
// forms and end, then start a second one with a print command line. In two of them a modal hook
// stands in for the user, naming the PDF files and counting the dialogs; pdftotext reads printed
// files back. The last test lets a real file dialog open and cancels it from a timer. The command
// line parser is also checked by itself, with no application.
constexpr const char* kFailedToPrint = "Failed to start printing.";

class PrintAtStart : public testing::Test {
protected:
    // Messages left over from before are taken away here, so a later check that none were shown
    // speaks for this test alone.
    void SetUp() override
    {
        vlxtest::IsolateUserSettings();
        vlxtest::InstallDefaultAnswers();
        vlxtest::TakeShownMessages();
        m_dir = vlxtest::MakeTempDir();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        vlxtest::TakeShownMessages();
    }

    // processEvents() by itself leaves deleteLater() deletions waiting when no event loop runs, so
    // these are sent explicitly first; otherwise closed windows would linger into the next step.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Saves one form per text, each holding that text (and opened with password when one is
    // given), through a designer that then ends.
    void MakeForms(const std::vector<std::pair<std::string, std::string>>& formsAndTexts,
                   const char* password = nullptr) const
    {
        CVellumixApp maker;
        // An ASSERT leaves only this function, not the test that called it, so callers check
        // HasFatalFailure() before going on.
        ASSERT_TRUE(maker.InitInstance());
        for (const auto& [path, text] : formsAndTexts) {
            maker.OnFileNew();
            Settle();
            CChildFrame* child = maker.MainFrame()->ActiveChildFrame();
            ASSERT_NE(child, nullptr);
            child->View()->CreateStaticTextObject(500, 200, 6000, 800);
            // The new text is being edited; its editor would write the default text back.
            child->View()->EndEditing();
            Settle();
            CVlxLayerBase* layer = nullptr;
            child->View()->Component()->GetCurrentLayer(&layer, -1);
            ASSERT_TRUE(layer);
            for (CVlxObjectBase* object : *layer->GetObjectList())
                if (object->Core()->GetKind() == kKindStatic)
                    QueryObjectInterface<ITextObject>(object, IID_ITextObject)->SetText(text.c_str());
            if (password) {
                PasswordRecord record;
                std::strncpy(record.text, password, sizeof record.text);
                ASSERT_EQ(child->View()->Component()->SetPassword(&record, FALSE), S_OK);
            }
            ASSERT_TRUE(child->Document()->OnSaveDocument(path));
            // With the flag cleared, closing the window finds no unsaved changes to ask about, and
            // the next round starts with no other form open.
            child->Document()->SetModifiedFlag(false);
            maker.MainFrame()->MdiArea()->closeAllSubWindows();
            Settle();
        }
        maker.ExitInstance();
    }
    // Every print dialog is counted and refused; each file dialog gets the next output file.
    void AnswerFileDialogs(std::vector<std::string> outputs)
    {
        // The hook outlives this call, so it holds its own copy of outputs, while the counters are
        // the fixture's. A print dialog is counted and then refused by the next test, its kind not
        // being "file-save". Once the outputs are used up, further file dialogs are cancelled
        // without being counted.
        plat::SetModalHook([this, outputs](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") ++m_printDialogs;
            if (request.kind != "file-save" || m_fileDialogs >= outputs.size()) return plat::IDCANCEL;
            static_cast<plat::FileDialog*>(request.dialog)->path = outputs[m_fileDialogs++];
            return plat::IDOK;
        });
    }
    static std::string PdfText(const std::string& pdf)
    {
        // The "-" makes pdftotext write to standard output, which comes back as run.out.
        const vlxtest::ToolRun run = vlxtest::RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
        // EXPECT rather than ASSERT: a function that returns a value cannot use gtest's fatal
        // checks.
        EXPECT_EQ(run.exitCode, 0) << pdf << ": " << run.err;
        return run.out;
    }

    std::string m_dir;
    int m_printDialogs = 0;
    // Both the number of file dialogs answered and the index of the next output, so it must go
    // back to 0 before a new list is given.
    size_t m_fileDialogs = 0;
};

TEST(DesignerCommandLine, ReadsTheOpenAndPrintActions)
{
    using Action = DesignerCommandLine::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        bool printTo;
        std::string printer;
        std::vector<std::string> paths;
    };
    // An option counts only as the first argument: in the second row "--print" follows a file
    // name, so it is read as one more path and the action stays Open. After "--print-to" the next
    // argument is the printer and the paths begin behind it. With nothing behind it, printTo is
    // still true and the printer is empty.
    const Case cases[] = {
        {{}, Action::Open, false, "", {}},
        {{"a.vlx", "--print"}, Action::Open, false, "", {"a.vlx", "--print"}},
        {{"--print", "a.vlx", "b.vlx"}, Action::Print, false, "", {"a.vlx", "b.vlx"}},
        {{"--print-to", "Office Laser", "a.vlx"}, Action::Print, true, "Office Laser", {"a.vlx"}},
        // No printer named: nothing to print on.
        {{"--print-to"}, Action::Print, true, "", {}},
    };
    for (const Case& c : cases) {
        const DesignerCommandLine read = ParseDesignerCommandLine(c.arguments);
        EXPECT_EQ(read.action, c.action);
        EXPECT_EQ(read.printTo, c.printTo);
        EXPECT_EQ(read.printer, c.printer);
        EXPECT_EQ(read.paths, c.paths);
    }
}

TEST_F(PrintAtStart, EachFormPrintsOnTheNamedPrinterWithoutDialogOrMainWindow)
{
    const std::string first = m_dir + "/first.vlx";
    const std::string second = m_dir + "/second.vlx";
    MakeForms({{first, "Lantern"}, {second, "Harbour"}});
    if (HasFatalFailure()) return;
    vlxtest::TakeShownMessages();

    // The PDF printer writes files: each form's print asks for its file.
    AnswerFileDialogs({m_dir + "/first.pdf", m_dir + "/second.pdf"});
    CVellumixApp app;
    testing::internal::CaptureStderr();
    // InitInstance gives false although two forms do print, so its result can't tell success from
    // failure; PrintedAtStart() does. The missing form stands between the two real ones to show
    // that a failure does not end the run.
    EXPECT_FALSE(app.InitInstance({"--print-to", plat::kPdfPrinterName, first, m_dir + "/missing.vlx", second}));
    const std::string said = testing::internal::GetCapturedStderr();
    // One form was not printed: the exit code says so.
    EXPECT_FALSE(app.PrintedAtStart());
    EXPECT_FALSE(app.HandedOver());
    EXPECT_FALSE(CSplashWnd::IsShown());
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_FALSE(app.MainFrame()->isVisible());
    app.ExitInstance();

    EXPECT_EQ(m_printDialogs, 0);
    // Two, not three: the form that could not be opened never got as far as asking for a file.
    EXPECT_EQ(m_fileDialogs, 2u);
    const std::string firstText = PdfText(m_dir + "/first.pdf");
    EXPECT_NE(firstText.find("Lantern"), std::string::npos) << firstText;
    const std::string secondText = PdfText(m_dir + "/second.pdf");
    EXPECT_NE(secondText.find("Harbour"), std::string::npos);
    EXPECT_EQ(secondText.find("Lantern"), std::string::npos);
    // The missing form's open failure went to standard error, not into a box.
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_NE(said.find("missing.vlx: the form could not be opened"), std::string::npos) << said;
    // Forms that print are not mentioned; only the failed one gets a line.
    EXPECT_EQ(said.find("first.vlx"), std::string::npos) << said;
}

TEST_F(PrintAtStart, APrinterThatCannotBeUsedSaysSoAndPrintsNothing)
{
    const std::string form = m_dir + "/form.vlx";
    MakeForms({{form, "Lantern"}});
    if (HasFatalFailure()) return;
    for (const std::vector<std::string>& commandLine :
         {std::vector<std::string>{"--print-to", "No Such Printer 7f3a", form},
          std::vector<std::string>{"--print-to"}}) {
        vlxtest::TakeShownMessages();
        // m_fileDialogs starts afresh each round; m_printDialogs need not, as it has to stay 0
        // throughout.
        m_fileDialogs = 0;
        // An output is on offer although none should be asked for: a print that went ahead would
        // then raise the count and leave form.pdf behind, and the checks below would catch both.
        AnswerFileDialogs({m_dir + "/form.pdf"});
        CVellumixApp app;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app.InitInstance(commandLine));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(app.PrintedAtStart());
        app.ExitInstance();
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
        EXPECT_NE(said.find(kFailedToPrint), std::string::npos) << said;
        EXPECT_EQ(m_printDialogs, 0);
        EXPECT_EQ(m_fileDialogs, 0u);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(m_dir + "/form.pdf")));
    }
}

TEST_F(PrintAtStart, APrintThatDoesNotHappenSaysWhyAndEndsWithAFailure)
{
    const std::string locked = m_dir + "/locked.vlx";
    const std::string open = m_dir + "/open.vlx";
    // Two calls, because a password applies to every form of its call and only this one is to be
    // locked.
    MakeForms({{locked, "Lantern"}}, "secret");
    MakeForms({{open, "Harbour"}});
    if (HasFatalFailure()) return;
    // A machine without printers prints to a file, which the user names.
    const NoPrintSystem noPrinters;
    // The designer's printer settings outlast the application objects, so they are kept here and
    // put back at the end. The defaults are read only once noPrinters is in place, which makes
    // them the PDF printer.
    const plat::PrinterSettings saved = DesignerPrinter();
    DesignerPrinter() = plat::DefaultPrinterSettings();
    ASSERT_TRUE(plat::IsPdfPrinter(DesignerPrinter()));

    // The password prompt cancelled (the default answer).
    {
        // The block ends this application before the next one is made. A cancelled password gives
        // the same message as a form that is missing.
        CVellumixApp app;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app.InitInstance({"--print", locked}));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(app.PrintedAtStart());
        app.ExitInstance();
        EXPECT_NE(said.find("locked.vlx: the form could not be opened"), std::string::npos) << said;
    }
    // The file dialog cancelled: it came up in the middle of the screen, there being no
    // window of the designer to stand over.
    {
        const vlxtest::HookGuard restore;
        // An empty hook answers nothing, so the real QFileDialog comes up for the timer to find.
        plat::SetModalHook({});
        QPoint offCentre(-1, -1);
        QTimer watch;
        // InitInstance does not return while the dialog is open, so the dialog has to be handled
        // from inside its own event loop. A zero interval fires whenever that loop has nothing
        // else to do.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Until the dialog is visible its place on the screen is not settled, so the timer
            // just tries again.
            if (!dialog || !dialog->isVisible()) return;
            offCentre = dialog->frameGeometry().center() - dialog->screen()->availableGeometry().center();
            dialog->reject();
        });
        watch.start();
        CVellumixApp app;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app.InitInstance({"--print", open}));
        const std::string said = testing::internal::GetCapturedStderr();
        watch.stop();
        EXPECT_FALSE(app.PrintedAtStart());
        app.ExitInstance();
        EXPECT_NE(said.find("open.vlx: printing was cancelled"), std::string::npos) << said;
        // The offsets across and down are added up: 2 and -2 make 4 and pass, 3 and 2 make 5 and
        // fail. This leaves room for rounding and window frames.
        EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << ", " << offCentre.y();
    }
    DesignerPrinter() = saved;
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

} // namespace

// The desktop's print actions: the designer started with "--print-to PRINTER FILE..." prints
// each form on that printer without the print dialog and ends without showing itself.
#include "common/VlxLayerBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/DesignerCommandLine.h"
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kFailedToPrint = "Failed to start printing.";

class PrintAtStart : public testing::Test {
protected:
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

    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Saves one form per text, each holding that text, through a designer that then ends.
    void MakeForms(const std::vector<std::pair<std::string, std::string>>& formsAndTexts) const
    {
        CVellumixApp maker;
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
            ASSERT_TRUE(child->Document()->OnSaveDocument(path));
            child->Document()->SetModifiedFlag(false);
            maker.MainFrame()->MdiArea()->closeAllSubWindows();
            Settle();
        }
        maker.ExitInstance();
    }
    // Every print dialog is counted and refused; each file dialog gets the next output file.
    void AnswerFileDialogs(std::vector<std::string> outputs)
    {
        plat::SetModalHook([this, outputs](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") ++m_printDialogs;
            if (request.kind != "file-save" || m_fileDialogs >= outputs.size()) return plat::IDCANCEL;
            static_cast<plat::FileDialog*>(request.dialog)->path = outputs[m_fileDialogs++];
            return plat::IDOK;
        });
    }
    static std::string PdfText(const std::string& pdf)
    {
        const vlxtest::ToolRun run = vlxtest::RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
        EXPECT_EQ(run.exitCode, 0) << pdf << ": " << run.err;
        return run.out;
    }

    std::string m_dir;
    int m_printDialogs = 0;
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
    EXPECT_FALSE(app.InitInstance({"--print-to", plat::kPdfPrinterName, first, m_dir + "/missing.vlx", second}));
    EXPECT_TRUE(app.PrintedAtStart());
    EXPECT_FALSE(app.HandedOver());
    EXPECT_FALSE(CSplashWnd::IsShown());
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_FALSE(app.MainFrame()->isVisible());
    app.ExitInstance();

    EXPECT_EQ(m_printDialogs, 0);
    EXPECT_EQ(m_fileDialogs, 2u);
    const std::string firstText = PdfText(m_dir + "/first.pdf");
    EXPECT_NE(firstText.find("Lantern"), std::string::npos) << firstText;
    const std::string secondText = PdfText(m_dir + "/second.pdf");
    EXPECT_NE(secondText.find("Harbour"), std::string::npos);
    EXPECT_EQ(secondText.find("Lantern"), std::string::npos);
    // The missing form got the open failure, and nothing else was said.
    const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("missing.vlx"), std::string::npos) << shown[0].text;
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
        m_fileDialogs = 0;
        AnswerFileDialogs({m_dir + "/form.pdf"});
        CVellumixApp app;
        EXPECT_FALSE(app.InitInstance(commandLine));
        EXPECT_FALSE(app.PrintedAtStart());
        app.ExitInstance();
        const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, kFailedToPrint);
        EXPECT_EQ(m_printDialogs, 0);
        EXPECT_EQ(m_fileDialogs, 0u);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(m_dir + "/form.pdf")));
    }
}

} // namespace

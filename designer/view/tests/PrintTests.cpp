// Printing from the view: the pages and sheet order, the form's paper, and whole jobs
// printed to PDF files through the print and file dialogs.
#include "designer/view/print/CPrintAbortDlg.h"
#include "designer/view/print/DesignerPrinter.h"
#include "designer/view/print/PrintPageRange.h"
#include "designer/view/tests/PrintExportChecks.h"
#include "designer/view/zoom/ZoomPrintCommands.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScrollBar.h"

#include <QPushButton>

#include <QTemporaryDir>

#include <cstdio>

#include <vector>

TEST(PrintPageRange, SheetsFollowTheRangeCopiesAndCollation)
{
    // In the first two rows, two copies of pages 1 to 3 give 1 2 3 1 2 3 when collated and 1 1 2 2
    // 3 3 when not. A range given backwards is printed backwards, and zero copies give no sheets
    // at all.
    const struct {
        unsigned from, to, count;
        bool selection;
        unsigned current;
        int copies;
        bool collate;
        std::vector<unsigned> sheets;
    } cases[] = {
        {1, 3, 3, false, 1, 2, true, {1, 2, 3, 1, 2, 3}},
        {1, 3, 3, false, 1, 2, false, {1, 1, 2, 2, 3, 3}},
        {3, 1, 3, false, 1, 1, false, {3, 2, 1}},
        {0, 9, 3, false, 1, 1, false, {1, 2, 3}}, // clamped to the document's pages
        {1, 3, 3, true, 2, 2, true, {2, 2}},      // the selection choice: the current page
        {2, 2, 3, false, 1, 0, true, {}},
    };
    // PagesToPrint settles which pages, and in what direction; SheetOrder then repeats that list
    // as a whole or page by page.
    for (const auto& c : cases)
        EXPECT_EQ(SheetOrder(PagesToPrint(c.from, c.to, c.count, c.selection, c.current), c.copies, c.collate),
                  c.sheets)
            << c.from << "-" << c.to << " copies " << c.copies;
}

class PrintFixture : public LabelledFormFixture {
protected:
    void SetUp() override
    {
        LabelledFormFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // DesignerPrinter gives access to settings that outlast the test. They are saved and
        // replaced by a PDF printer, so no job reaches a real one, and TearDown puts them back for
        // the tests that follow.
        m_saved = DesignerPrinter();
        DesignerPrinter() = plat::PdfPrinterSettings();
    }
    void TearDown() override
    {
        // Tests leave hooks behind that hold references to their own locals, which are gone by
        // now. Installing the default answers first ensures that no dialog during the teardown
        // runs such a hook.
        vlxtest::InstallDefaultAnswers();
        DesignerPrinter() = m_saved;
        LabelledFormFixture::TearDown();
    }

    // Prints through the print dialog answered with copies, collation and the range flag
    // into a PDF file; the file's path.
    std::string PrintToFile(int copies, bool collate, DWORD range = plat::PD_PAGENUMS, std::string path = {})
    {
        if (path.empty()) path = m_folder.filePath("out.pdf").toStdString();
        // Captures the parameters by reference, so the hook must not outlive this call; that is
        // why the default answers return before the path does. One print asks twice, first for the
        // print settings and then for the file name, and any other dialog is cancelled.
        plat::SetModalHook([&](const plat::ModalRequest& request) {
            if (request.kind == "print") {
                auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
                // Noted before the answer alters the flags, so a test can check what the command
                // itself offered.
                m_offered = dialog->flags;
                // The page range flag is removed before range is added, so that PD_SELECTION
                // replaces it and the two are not set together. PD_PRINTTOFILE is what brings up
                // the file dialog answered below.
                dialog->flags = (dialog->flags & ~plat::PD_PAGENUMS) | range | plat::PD_PRINTTOFILE |
                                (collate ? DWORD{plat::PD_COLLATE} : DWORD{0});
                dialog->copies = copies;
                dialog->outputFile.clear(); // named in the file dialog, not the last print's
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                static_cast<plat::FileDialog*>(request.dialog)->path = path;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
        m_view->OnViewCommand(kCommandPrint);
        vlxtest::InstallDefaultAnswers();
        return path;
    }

    static std::vector<std::string> Pages(const std::string& path, int count)
    {
        std::vector<std::string> texts;
        // pdftotext numbers pages from 1. Where it fails for a page, the marker text from
        // PdfPageText lands in the list and the comparison shows which page it was.
        for (int page = 1; page <= count; ++page) texts.push_back(PdfPageText(path, page));
        return texts;
    }
    // One field of pdfinfo's report, trimmed ("Title", "Pages", "Page size").
    static std::string PdfInfo(const std::string& path, const std::string& field)
    {
        // The colon belongs to the match, so a field is not confused with a longer name that
        // begins alike. The name and the colon are then skipped, 5 + 1 characters for "Pages".
        const QString report = QString::fromStdString(RunChecker("pdfinfo", {QString::fromStdString(path)}).second);
        for (const QString& line : report.split('\n'))
            if (line.startsWith(QString::fromStdString(field + ":")))
                return line.mid(int(field.size()) + 1).trimmed().toStdString();
        // Reached when the field is absent and also when pdfinfo gave no output, so either shows
        // up as an empty value in the caller's check.
        return {};
    }

    // Each test gets a new directory, removed with its contents when the fixture goes, so no test
    // finds the file of another.
    QTemporaryDir m_folder;
    plat::PrinterSettings m_saved;
    DWORD m_offered = 0;
};

TEST_F(PrintFixture, CopiesArePrintedCollatedOrPageByPage)
{
    ThreeLabelledPages();
    const std::string collated = PrintToFile(2, true);
    EXPECT_EQ(Pages(collated, 6), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(RunChecker("qpdf", {"--check", QString::fromStdString(collated)}).first, 0);
    // The loop makes the copies and offers the selection choice.
    EXPECT_FALSE(m_offered & plat::PD_USEDEVMODECOPIES);
    EXPECT_FALSE(m_offered & plat::PD_NOSELECTION);
    const std::string uncollated = PrintToFile(2, false);
    EXPECT_EQ(Pages(uncollated, 6),
              (std::vector<std::string>{"Alpha", "Alpha", "Bravo", "Bravo", "Charlie", "Charlie"}));
}

TEST_F(PrintFixture, TheSelectionChoicePrintsTheCurrentPage)
{
    ThreeLabelledPages();
    // The document counts pages from 0, so 1 is the second page, labelled "Bravo".
    Doc()->SetCurrentPage(1);
    const std::string path = PrintToFile(1, false, plat::PD_SELECTION);
    EXPECT_EQ(PdfInfo(path, "Pages"), "1");
    EXPECT_EQ(PdfPageText(path, 1), "Bravo");
}

TEST_F(PrintFixture, AFormOfItsOwnPaperSizePrintsOnThatPaper)
{
    Doc()->SetPaperCode(plat::DMPAPER_USER);
    // At 50 length units to the millimetre this is 200 x 300 mm. The PDF counts in points, 72 to
    // the inch: 200 / 25.4 x 72 = 566.93 and 300 / 25.4 x 72 = 850.39. The printer settings hold
    // the same paper in tenths of a millimetre, 2000 x 3000.
    Doc()->SetPageSize(10000, 15000);
    Label("Custom");
    const std::string path = PrintToFile(1, false);
    // 200 x 300 mm; Qt's PDF writer gives the page box in whole points.
    double width = 0;
    double height = 0;
    ASSERT_EQ(std::sscanf(PdfInfo(path, "Page size").c_str(), "%lf x %lf pts", &width, &height), 2);
    EXPECT_NEAR(width, 566.93, 0.5);
    EXPECT_NEAR(height, 850.39, 0.5);
    EXPECT_EQ(DesignerPrinter().devMode.paperWidth, 2000);
    EXPECT_EQ(DesignerPrinter().devMode.paperLength, 3000);
}

TEST_F(PrintFixture, APaperWithoutSizePrintsNothingAndSaysSo)
{
    Doc()->SetPaperCode(plat::DMPAPER_USER);
    // A user-defined paper takes its measures from the page size, so zero leaves the job without
    // any paper to print on.
    Doc()->SetPageSize(0, 0);
    std::string shown;
    plat::SetMessageBoxHook([&shown](const plat::MessageBoxRequest& request) {
        shown = request.text;
        return plat::IDOK;
    });
    const std::string path = PrintToFile(1, false);
    EXPECT_NE(shown.find("paper"), std::string::npos) << shown;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(PrintFixture, TheJobTitleIsCutTo31Bytes)
{
    m_doc.SetTitle(std::string(40, 'T'));
    Label("Titled");
    const std::string path = PrintToFile(1, false);
    EXPECT_EQ(PdfInfo(path, "Title"), std::string(31, 'T'));
}

TEST_F(PrintFixture, CancellingThePrintDialogPrintsNothing)
{
    Label("Never");
    int runs = 0;
    plat::SetModalHook([&runs](const plat::ModalRequest&) {
        // Every dialog is counted and cancelled; a count of 1 means that the file dialog did not
        // follow the cancelled print dialog.
        ++runs;
        return plat::IDCANCEL;
    });
    m_view->OnViewCommand(kCommandPrint);
    EXPECT_EQ(runs, 1);
    // Looks at the whole folder, since without a file dialog there is no agreed name to look for.
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(PrintFixture, AJobThatCannotStartSaysSoAndWritesNothing)
{
    Label("Lost");
    // Drops messages left from before, so that the single one expected below belongs to this job.
    vlxtest::TakeShownMessages();
    // The subfolder does not exist, so the output file cannot be created and the job fails at its
    // start.
    const std::string path = m_folder.filePath("missing/out.pdf").toStdString();
    PrintToFile(1, false, plat::PD_PAGENUMS, path);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Failed to start printing.");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(PrintFixture, APreviewLeavesTheViewWhereItWas)
{
    m_view->SetZoom(0, 2.0);
    const plat::HWND view = m_view->GetSafeHwnd();
    plat::SetScrollPos(view, plat::SB_VERT, 200, TRUE);
    std::string kind;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        kind = request.kind;
        // Plays a preview that scrolls the view to the top. Position 200 afterwards can therefore
        // only mean that the command put it back, even though the preview was cancelled.
        plat::SetScrollPos(view, plat::SB_VERT, 0, TRUE);
        return plat::IDCANCEL;
    });
    m_view->OnViewCommand(kCommandPrintPreview);
    EXPECT_EQ(kind, "print-preview");
    EXPECT_EQ(plat::GetScrollPos(view, plat::SB_VERT), 200);
}

TEST(PrintAbortDialog, CancelStopsTheJobUntilTheNextDialog)
{
    CPrintAbortDlg dialog(nullptr, "Vellumix");
    // PrintAbortProc takes no dialog, so the cancel state it reads is shared and outlives the
    // dialog that set it. Constructing a dialog resets that state; without this, one cancelled job
    // would stop every later one.
    EXPECT_TRUE(PrintAbortProc());
    dialog.CancelButton()->click();
    EXPECT_FALSE(PrintAbortProc());
    const CPrintAbortDlg next(nullptr, "Vellumix");
    EXPECT_TRUE(PrintAbortProc());
}

TEST_F(PrintFixture, PrintSetupChoosesThePrinterTheViewsPrintOn)
{
    DWORD flags = 0;
    plat::SetModalHook([&flags](const plat::ModalRequest& request) {
        if (request.kind != "print-setup") return plat::IDCANCEL;
        auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
        flags = dialog->flags;
        // Changed in place, as a user's choice would be; after IDOK the choice has to appear in
        // the settings shared by the views.
        dialog->settings->devMode.paperSize = plat::DMPAPER_A5;
        return plat::IDOK;
    });
    m_view->OnViewCommand(kCommandPrintSetup);
    EXPECT_TRUE(flags & plat::PD_PRINTSETUP);
    EXPECT_TRUE(flags & plat::PD_HIDEPRINTTOFILE);
    EXPECT_EQ(DesignerPrinter().devMode.paperSize, plat::DMPAPER_A5);
    // A cancelled setup keeps the printer.
    plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
    // Letter differs from the A5 accepted above, so a cancelled setup that fell back on the
    // earlier choice would be noticed.
    DesignerPrinter().devMode.paperSize = plat::DMPAPER_LETTER;
    m_view->OnViewCommand(kCommandPrintSetup);
    EXPECT_EQ(DesignerPrinter().devMode.paperSize, plat::DMPAPER_LETTER);
}

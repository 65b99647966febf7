// Print jobs as a host drives them: PDF output through the print-to-file path, checked
// with pdfinfo and qpdf.
#include "controls/print/CPrintStatusDlg.h"
#include "controls/print/tests/PressboxHost.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QWidget>

#include <filesystem>

using namespace plat;
using namespace pressboxtest;

class PrintJobTest : public PressboxHostTest {};

namespace {

// Searches Qt's top-level widgets by object name, and that name is what the cast relies on. Hidden
// dialogs are passed over, so a null result also serves as proof that the status dialog has gone
// once a job ends.
CPrintStatusDlg* FindStatusDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "CPrintStatusDlg" && widget->isVisible())
            return static_cast<CPrintStatusDlg*>(widget);
    return nullptr;
}

// Keeps the repeat number of each draw in drawing order and drops the page, so that an order of
// copies can be compared on its own.
std::vector<long> Repeats(const std::vector<DrawCall>& draws)
{
    std::vector<long> repeats;
    for (const DrawCall& draw : draws) repeats.push_back(draw.repeat);
    return repeats;
}

} // namespace

TEST_F(PrintJobTest, UnknownPageCountPrintsOnePage)
{
    // With no known last page the job must still end by itself: one draw of page 1, repeat 0, and
    // one page in the PDF.
    m_maxPage = PRESSBOX_UNKNOWN_PAGE_COUNT;
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Unknown length")});
    EXPECT_EQ(m_draws, (std::vector<DrawCall>{{1, 0}}));
    EXPECT_EQ(PdfPageCount(m_saveAs), 1);
    EXPECT_TRUE(PdfChecks(m_saveAs));
}

TEST_F(PrintJobTest, CopiesAndCollationOrderTheRepeatedPages)
{
    struct Case {
        bool collate;
        std::vector<long> repeats;
    };
    // One page with two repeats in three copies makes 2 x 3 = 6 sheets either way. Without
    // collation each repeat is finished before the next (0,0,0 then 1,1,1); with it the whole set
    // is run through three times (0,1 three times over).
    for (const Case& c : {Case{false, {0, 0, 0, 1, 1, 1}}, Case{true, {0, 1, 0, 1, 0, 1}}}) {
        SCOPED_TRACE(c.collate ? "collated" : "not collated");
        // Draws pile up from one job to the next, so each case starts from an empty list.
        m_draws.clear();
        m_repeats = 2;
        m_saveAs = TempPath(c.collate ? "collated.pdf" : "plain.pdf");
        // The answer holds the loop's case by reference, so it has to be set anew on each pass
        // before the job is started.
        m_printAnswer = [&c](PrintDialog& dialog) {
            dialog.flags |= PD_PRINTTOFILE | (c.collate ? DWORD{PD_COLLATE} : DWORD{0});
            dialog.copies = 3;
            return IDOK;
        };
        Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Copies")});
        EXPECT_EQ(Repeats(m_draws), c.repeats);
        EXPECT_EQ(PdfPageCount(m_saveAs), 6);
        EXPECT_TRUE(PdfChecks(m_saveAs));
    }
}

TEST_F(PrintJobTest, PageRangesStayWithinTheControlsLimits)
{
    struct Case {
        int from, to;
        std::vector<DrawCall> pages;
    };
    // With limits 2 to 6, a request for 1-3 loses page 1 and prints 2 and 3, 7-9 lies wholly above
    // and becomes page 6 alone, and 5-60000 stops at 6.
    m_minPage = 2;
    m_maxPage = 6;
    // A from-page after the to-page prints the from-page alone; a range outside the
    // limits is brought inside them, never left empty.
    for (const Case& c :
         {Case{5, 3, {{5, 0}}}, Case{1, 3, {{2, 0}, {3, 0}}}, Case{7, 9, {{6, 0}}}, Case{5, 60000, {{5, 0}, {6, 0}}}}) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        m_draws.clear();
        m_printAnswer = [&c](PrintDialog& dialog) {
            dialog.flags |= PD_PRINTTOFILE | PD_PAGENUMS;
            dialog.fromPage = c.from;
            dialog.toPage = c.to;
            return IDOK;
        };
        Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Range")});
        EXPECT_EQ(m_draws, c.pages);
        // Every pass writes to the same path, so this count also shows that each job replaced the
        // file of the one before it.
        EXPECT_EQ(PdfPageCount(m_saveAs), static_cast<int>(c.pages.size()));
    }
}

// The limit counts bytes and not characters: a name of exactly 31 bytes is kept whole, and a
// longer one loses its tail without any mark.
TEST_F(PrintJobTest, DocumentNameIsCutToThirtyOneBytesOnACharacterBoundary)
{
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Quarterly statement for clients")}); // 31 bytes
    EXPECT_EQ(PdfTitle(m_saveAs), "Quarterly statement for clients");
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Statement of account for the year 2026 -")}); // 40
    EXPECT_EQ(PdfTitle(m_saveAs), "Statement of account for the ye");
    // The last "é" takes bytes 31 and 32: it goes whole.
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Relevé des opérations du comé!")});
    // The two earlier "é" take two bytes each, so this title is 30 bytes long; one more byte would
    // split the third.
    EXPECT_EQ(PdfTitle(m_saveAs), "Relevé des opérations du com");
}

TEST_F(PrintJobTest, OutputThatCannotBeCreatedFailsToStartWithoutDrawing)
{
    // The folder in this path does not exist, so creating the output fails after the dialogs have
    // been answered and before a page is drawn.
    m_saveAs = TempPath("no-such-folder/out.pdf");
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Nowhere")});
    EXPECT_TRUE(m_draws.empty());
    const auto events = TakeEvents();
    // EndPrinting is still sent for a job that never started, so a host can rely on it to clean up
    // after a failed start.
    EXPECT_EQ(events.back(), "EndPrinting");
    const auto messages = vlxtest::TakeShownMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The print job could not be started.");
}

TEST_F(PrintJobTest, CancelledDialogsPrintNothingAndSayNothing)
{
    m_printAnswer = [](PrintDialog&) -> int { return IDCANCEL; };
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Cancelled")});
    // A cancelled dialog ends the sequence before any job exists, so no EndPrinting follows.
    // Taking the events also empties the log, which lets the second half compare against the same
    // short list.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"PreparePrinting", "dialog:print"}));

    // The comma expression sets the print-to-file flag first and then returns IDOK, so this time
    // the print dialog is accepted and the file dialog comes next.
    m_printAnswer = [](PrintDialog& dialog) -> int { return dialog.flags |= PD_PRINTTOFILE, IDOK; };
    m_saveAs.clear(); // the file dialog is cancelled
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Cancelled")});
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"PreparePrinting", "dialog:print"}));
    EXPECT_TRUE(m_draws.empty());
    // Backing out is not a failure, unlike output that cannot be created, so no message box may
    // appear.
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(PrintJobTest, TheControlTakesNoInputWhileADialogOverItsContainerRuns)
{
    HWND control = nullptr;
    m_printAnswer = [&control](PrintDialog& dialog) -> int {
        // The dialog's owner is the control's own window, which gives the test the handle it goes
        // on to watch. The check has to sit inside the answer because the window is disabled just
        // while the dialog runs.
        control = dialog.owner;
        EXPECT_FALSE(IsWindowEnabled(control));
        return IDCANCEL;
    };
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Held")});
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(IsWindowEnabled(control));

    // A box the container shows over its own window.
    SetMessageBoxHook([control](const MessageBoxRequest&) {
        EXPECT_FALSE(IsWindowEnabled(control));
        return IDOK;
    });
    // The box belongs to the parent window and not to the control, yet the hook must find the
    // control disabled. It is enabled again once the box has returned.
    MessageBox(m_parent.GetSafeHwnd(), "container", "", MB_OK);
    vlxtest::InstallDefaultAnswers();
    EXPECT_TRUE(IsWindowEnabled(control));
}

TEST_F(PrintJobTest, CancelInTheStatusDialogAbortsAndKeepsTheOldFile)
{
    {
        // The inner block closes the file before the job starts, so the old contents are on disk
        // when the job meets the existing file.
        QFile old(QString::fromStdString(m_saveAs));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous contents");
    }
    m_maxPage = 5;
    std::string statusPage;
    m_onDraw = [&](DeviceContext*) {
        // The draw is recorded before this callback runs, so the last entry is the page now being
        // drawn.
        if (m_draws.back().page != 2) return;
        CPrintStatusDlg* status = FindStatusDialog();
        // A failed ASSERT returns from the lambda alone; the job and the rest of the test would
        // carry on.
        ASSERT_NE(status, nullptr);
        statusPage = status->ItemText(pressbox::IDC_PRINT_PAGENUM);
        status->CancelButton()->click();
    };
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Cancelled job")});
    EXPECT_EQ(statusPage, "Printing page 2");
    // Cancel was pressed while page 2 was being drawn: that page is finished off in the record,
    // and pages 3 to 5 are never asked for.
    EXPECT_EQ(m_draws, (std::vector<DrawCall>{{1, 0}, {2, 0}}));
    EXPECT_EQ(TakeEvents().back(), "EndPrinting");
    QFile old(QString::fromStdString(m_saveAs));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "previous contents");
    // No partial output is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
    EXPECT_EQ(FindStatusDialog(), nullptr);
}

TEST_F(PrintJobTest, CallsFromEventsDuringAJobReturnAtOnce)
{
    m_maxPage = 3;
    // This is set through a free function and not through the fixture, so the test puts it back to
    // null itself further down.
    SetMainWindow(m_parent.GetSafeHwnd());
    std::vector<bool> mainEnabled;
    m_onDraw = [&](DeviceContext*) {
        mainEnabled.push_back(IsWindowEnabled(m_parent.GetSafeHwnd()));
        // Each of the three draws tries to start another print, a preview and the setup dialog.
        // Were the nested print let in, it would draw pages of its own and the total would exceed
        // 3.
        Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Again")});
        Call(DISPID_PRESSBOX_PRINTPREVIEW);
        Call(DISPID_PRESSBOX_DOPRINTSETUP);
    };
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Once")});
    // The host's main window takes no input while the job runs, and does again after it.
    EXPECT_EQ(mainEnabled, std::vector<bool>(3, false));
    EXPECT_TRUE(IsWindowEnabled(m_parent.GetSafeHwnd()));
    SetMainWindow(nullptr);
    EXPECT_EQ(m_draws.size(), 3u);
    EXPECT_FALSE(Call(DISPID_PRESSBOX_ISPREVIEW).AsBool());
    EXPECT_EQ(PdfPageCount(m_saveAs), 3);
}

TEST_F(PrintJobTest, DestroyingTheControlDuringAJobAbortsIt)
{
    m_maxPage = 4;
    m_onDraw = [&](DeviceContext*) {
        // The control is destroyed from inside its own event, while its print call is still on the
        // stack. The job has to notice this on return and stop at two of the four pages.
        if (m_draws.size() == 2) m_site.reset();
    };
    Call(DISPID_PRESSBOX_PRINT, {Variant::Str("Torn down")});
    EXPECT_EQ(m_draws.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(m_saveAs));
    // An empty folder shows that neither the output nor any working file beside it outlives the
    // aborted job.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 0);
}

TEST_F(PrintJobTest, PrintCurrentPagePrintsThePreviewPageOnceWithoutRepeats)
{
    m_maxPage = 9;
    m_repeats = 3;
    Call(DISPID_PRESSBOX_PRINTPREVIEW);
    Put(DISPID_PRESSBOX_CURPAGE, Variant::I4(4));
    // The preview has drawn pages and sent events of its own; both records are emptied so that
    // what follows belongs to the print job alone.
    m_draws.clear();
    TakeEvents();
    Call(DISPID_PRESSBOX_PRINTCURRENTPAGE, {Variant::Str("One page")});
    EXPECT_EQ(m_draws, (std::vector<DrawCall>{{4, 0}}));
    const auto events = TakeEvents();
    // Searching backwards from position 0 can match only at the start, so this counts event names
    // that begin with GetRepeat. None may occur although three repeats are set.
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("GetRepeat", 0) == 0; }),
        0);
    EXPECT_EQ(events.front(), "EndPrinting"); // the preview closed first
    EXPECT_EQ(PdfPageCount(m_saveAs), 1);
    EXPECT_TRUE(PdfChecks(m_saveAs));
}

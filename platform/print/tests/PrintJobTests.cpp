#include "platform/core/DialogHook.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/print/JobHeapReserve.h"
#include "platform/print/PageSetupDialog.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/PrinterEscapes.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

// The sanitizer builds bring an allocator of their own, where the C library's heap cannot
// be watched; theirs still tells how much memory is live.
#if defined(__SANITIZE_ADDRESS__)
// The runtime's count of live heap bytes (GCC installs no header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#define VLX_GLIBC_HEAP 1
#include <malloc.h>
#include <sys/resource.h>
#endif

using namespace plat;

namespace {

PrinterSettings PdfPrinter(int paperCode, int16_t orientation = DMORIENT_PORTRAIT)
{
    PrinterSettings settings;
    settings.names = DevNames{"pdf", kPdfPrinterName, "FILE:", false};
    settings.devMode.paperSize = static_cast<int16_t>(paperCode);
    settings.devMode.orientation = orientation;
    settings.devMode.printQuality = 600;
    return settings;
}

// pdfinfo's page count and page size in points.
struct PdfFacts {
    int pages = 0;
    double width = 0;
    double height = 0;
};

PdfFacts ReadPdf(const std::string& path)
{
    QProcess process;
    process.start("pdfinfo", {QString::fromStdString(path)});
    EXPECT_TRUE(process.waitForFinished(20000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    PdfFacts facts;
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(text);
    if (pages.hasMatch()) facts.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(text);
    if (size.hasMatch()) {
        facts.width = size.captured(1).toDouble();
        facts.height = size.captured(2).toDouble();
    }
    return facts;
}

#if VLX_GLIBC_HEAP
// Pages of memory this process has faulted in so far.
long FaultedPages()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Bytes the heap has taken from the system.
size_t HeapBytes() { return mallinfo2().arena; }
#endif

#if VLX_GLIBC_HEAP || defined(__SANITIZE_ADDRESS__)
void PrintPage(PrinterDC& dc, int page)
{
    ASSERT_GT(dc.StartPage(), 0);
    dc.Rectangle(100, 100, 3000, 600);
    dc.TextOut(120, 700, "Record " + std::to_string(page));
    ASSERT_GT(dc.EndPage(), 0);
}
#endif

} // namespace

TEST(PrintJob, TwoPagesToAFileGiveATwoPagePdfOnThePaperOfTheCode)
{
    struct Case {
        int code;
        int16_t orientation;
        double widthPt;
        double heightPt;
    };
    const Case cases[] = {
        {DMPAPER_A3, DMORIENT_PORTRAIT, 841.89, 1190.55},
        {DMPAPER_LETTER, DMORIENT_LANDSCAPE, 792, 612},
    };
    const std::string folder = vlxtest::MakeTempDir();
    for (const Case& c : cases) {
        auto dc = PrinterDC::Create(PdfPrinter(c.code, c.orientation));
        ASSERT_NE(dc, nullptr);
        const std::string path = folder + "/job" + std::to_string(c.code) + ".pdf";
        ASSERT_GT(dc->StartDoc("Two pages", path), 0);
        for (int page = 0; page < 2; ++page) {
            ASSERT_GT(dc->StartPage(), 0);
            dc->Rectangle(100, 100, 1000, 600);
            dc->TextOut(120, 700, "Page " + std::to_string(page + 1));
            ASSERT_GT(dc->EndPage(), 0);
        }
        ASSERT_GT(dc->EndDoc(), 0);
        const PdfFacts facts = ReadPdf(path);
        EXPECT_EQ(facts.pages, 2) << c.code;
        EXPECT_NEAR(facts.width, c.widthPt, 1.0) << c.code;
        EXPECT_NEAR(facts.height, c.heightPt, 1.0) << c.code;
    }
}

TEST(PrintJob, ThePdfPrinterNeedsAnOutputFile)
{
    auto dc = PrinterDC::Create(PdfPrinter(DMPAPER_A4));
    ASSERT_NE(dc, nullptr);
    EXPECT_LE(dc->StartDoc("No file", ""), 0);
    // A printer that does not exist gives no context.
    PrinterSettings missing = PdfPrinter(DMPAPER_A4);
    missing.names.device = "No Such Printer 4711";
    EXPECT_EQ(PrinterDC::Create(missing), nullptr);
}

TEST(PrintJob, PagesAfterTheFirstFaultInNoNewMemory)
{
#if VLX_GLIBC_HEAP
    // Each page's compression buffers need new memory from the system unless the job
    // keeps it: tens of pages faulted in per page.
    const std::string folder = vlxtest::MakeTempDir();
    auto dc = PrinterDC::Create(PdfPrinter(DMPAPER_LETTER));
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(dc->StartDoc("Pages", folder + "/pages.pdf"), 0);
    for (int page = 0; page < 3; ++page) PrintPage(*dc, page);
    const long before = FaultedPages();
    constexpr int kPages = 40;
    for (int page = 0; page < kPages; ++page) PrintPage(*dc, page);
    EXPECT_LE((FaultedPages() - before) / kPages, 2);
    ASSERT_GT(dc->EndDoc(), 0);
#else
    // The sanitizer holds freed memory back from reuse for a while, so every page's
    // buffers are new memory whatever the job keeps.
    GTEST_SKIP() << "needs the C library's own heap";
#endif
}

TEST(PrintJob, TheMemoryAJobKeptIsGivenBackWithItsContext)
{
#if VLX_GLIBC_HEAP
    const std::string folder = vlxtest::MakeTempDir();
    for (const bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "aborted" : "ended");
        auto dc = PrinterDC::Create(PdfPrinter(DMPAPER_LETTER));
        ASSERT_NE(dc, nullptr);
        malloc_trim(0);
        const size_t before = HeapBytes();
        ASSERT_GT(dc->StartDoc("Given back", folder + "/back.pdf"), 0);
        EXPECT_GE(HeapBytes(), before + JobHeapReserve::kDefaultBytes);
        PrintPage(*dc, 1);
        ASSERT_GT(abort ? dc->AbortDoc() : dc->EndDoc(), 0);
        dc.reset();
        // Trimming gives back all the free memory at the heap's top, which kept memory
        // would still hold down.
        malloc_trim(0);
        EXPECT_LT(HeapBytes(), before + JobHeapReserve::kDefaultBytes / 4);
    }
#elif defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps no heap to hold down, but the block the job keeps
    // is live until the context goes.
    const std::string folder = vlxtest::MakeTempDir();
    // The first job leaves the fonts and caches of its text behind; the jobs measured
    // come after it.
    for (const int job : {0, 1, 2}) {
        const bool abort = job == 2;
        SCOPED_TRACE(abort ? "aborted" : "ended");
        const size_t before = __sanitizer_get_current_allocated_bytes();
        auto dc = PrinterDC::Create(PdfPrinter(DMPAPER_LETTER));
        ASSERT_NE(dc, nullptr);
        ASSERT_GT(dc->StartDoc("Given back", folder + "/back.pdf"), 0);
        if (job > 0) {
            EXPECT_GE(__sanitizer_get_current_allocated_bytes(), before + JobHeapReserve::kBlockBytes);
        }
        PrintPage(*dc, 1);
        ASSERT_GT(abort ? dc->AbortDoc() : dc->EndDoc(), 0);
        dc.reset();
        if (job > 0) {
            EXPECT_LT(__sanitizer_get_current_allocated_bytes(), before + JobHeapReserve::kBlockBytes);
        }
    }
#else
    GTEST_SKIP() << "needs the C library's own heap";
#endif
}

TEST(PrinterInformation, MetricsAndEscapesDescribeThePaper)
{
    const auto ic = CreatePrinterIC(PdfPrinter(DMPAPER_A4));
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(ic->GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(ic->GetDeviceCaps(LOGPIXELSY), 600);
    const int width = static_cast<int>(std::lround(210 / 25.4 * 600));
    const int height = static_cast<int>(std::lround(297 / 25.4 * 600));
    // Qt keeps paper sizes in whole points, so A4 may come out up to 0.2 mm small.
    const int slack = 5;
    EXPECT_NEAR(ic->GetDeviceCaps(PHYSICALWIDTH), width, slack);
    EXPECT_NEAR(ic->GetDeviceCaps(PHYSICALHEIGHT), height, slack);
    // The PDF printer prints to the paper's edges.
    EXPECT_EQ(ic->GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_EQ(ic->GetDeviceCaps(PHYSICALOFFSETY), 0);
    EXPECT_NEAR(ic->GetDeviceCaps(HORZRES), width, slack);
    EXPECT_NEAR(ic->GetDeviceCaps(HORZSIZE), 210, 1);
    EXPECT_NEAR(ic->GetDeviceCaps(VERTSIZE), 297, 1);

    Point size;
    ASSERT_GT(PrinterEscape(ic->GetSafeHdc(), GETPHYSPAGESIZE, 0, nullptr, &size), 0);
    EXPECT_EQ(size, Point(ic->GetDeviceCaps(PHYSICALWIDTH), ic->GetDeviceCaps(PHYSICALHEIGHT)));
    Point offset(5, 5);
    ASSERT_GT(PrinterEscape(ic->GetSafeHdc(), GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
    EXPECT_EQ(offset, Point(0, 0));
    EXPECT_EQ(PrinterEscape(ic->GetSafeHdc(), 1, 0, nullptr, &offset), 0);

    auto dc = PrinterDC::Create(PdfPrinter(DMPAPER_A4, DMORIENT_LANDSCAPE));
    ASSERT_NE(dc, nullptr);
    Point landscape;
    ASSERT_GT(dc->Escape(GETPHYSPAGESIZE, 0, nullptr, &landscape), 0);
    EXPECT_NEAR(landscape.x, height, slack);
    EXPECT_NEAR(landscape.y, width, slack);
    const int asked = GETPRINTINGOFFSET;
    EXPECT_GT(dc->Escape(QUERYESCSUPPORT, sizeof asked, reinterpret_cast<const char*>(&asked), nullptr), 0);
}

TEST(PrintDialogs, PrintAndPageSetupAreAnsweredThroughTheHook)
{
    vlxtest::HookGuard guard;
    std::string kind;
    SetModalHook([&](const ModalRequest& request) {
        kind = request.kind;
        if (kind == "print") {
            auto* dialog = static_cast<PrintDialog*>(request.dialog);
            dialog->settings = PdfPrinter(DMPAPER_A5);
            dialog->copies = 3;
            dialog->flags |= PD_COLLATE | PD_PAGENUMS;
            dialog->fromPage = 2;
            dialog->toPage = 4;
        } else if (kind == "page-setup") {
            auto* dialog = static_cast<PageSetupDialog*>(request.dialog);
            dialog->settings->devMode.paperSize = DMPAPER_A5;
            dialog->settings->devMode.orientation = DMORIENT_LANDSCAPE;
        }
        return IDOK;
    });

    PrintDialog print;
    print.minPage = 1;
    print.maxPage = 5;
    ASSERT_EQ(print.DoModal(), IDOK);
    EXPECT_EQ(kind, "print");
    EXPECT_EQ(print.copies, 3);
    EXPECT_TRUE(print.flags & PD_COLLATE);
    EXPECT_EQ(print.fromPage, 2);
    ASSERT_TRUE(print.settings.has_value());
    EXPECT_EQ(print.settings->devMode.copies, 1);
    EXPECT_NE(print.CreatePrinterDC(), nullptr);

    PrintDialog setup;
    setup.flags = PD_PRINTSETUP | PD_USEDEVMODECOPIES;
    setup.settings = PdfPrinter(DMPAPER_A4);
    setup.copies = 2;
    ASSERT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(kind, "print-setup");
    EXPECT_EQ(setup.copies, 1);
    EXPECT_EQ(setup.settings->devMode.copies, 2);

    PageSetupDialog page;
    page.flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_DISABLEMARGINS;
    page.settings = PdfPrinter(DMPAPER_A4);
    ASSERT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(kind, "page-setup");
    EXPECT_NEAR(page.paperSize.cx, 21000, 10);
    EXPECT_NEAR(page.paperSize.cy, 14800, 10);

    page.flags = PSD_INTHOUSANDTHSOFINCHES;
    ASSERT_EQ(page.DoModal(), IDOK);
    EXPECT_NEAR(page.paperSize.cx, 8268, 2);

    SetModalHook([](const ModalRequest&) { return IDCANCEL; });
    PageSetupDialog cancelled;
    cancelled.settings = PdfPrinter(DMPAPER_A4);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.settings->devMode.paperSize, DMPAPER_A4);
}

// The running print dialog as a user answers it from the keyboard: Return prints from every
// control (on the printer list it would open the list instead, and closing that list took the
// next click on Print), and Escape cancels.
TEST(PrintDialogs, ReturnPrintsFromEveryControlAndEscapeCancels)
{
    vlxtest::HookGuard guard;
    SetModalHook({});
    const std::string file = vlxtest::MakeTempDir() + "/printed.pdf";
    // Presses key in the control at index (among those a user can tab to) of the running print
    // dialog; controls learns how many such controls it has.
    const auto pressIn = [](int index, Qt::Key key, int* controls) {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        std::vector<QWidget*> focusable;
        for (QWidget* widget : box->findChildren<QWidget*>())
            if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
                !widget->focusProxy())
                focusable.push_back(widget);
        *controls = static_cast<int>(focusable.size());
        if (focusable.empty()) return;
        QWidget* control = focusable[static_cast<size_t>(std::min(index, *controls - 1))];
        control->setFocus();
        QTest::keyClick(control, key);
        if (box->isVisible()) box->done(-1);
    };
    int count = 1;
    for (int index = 0; index < count; ++index) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            PrintDialog print;
            print.settings = PdfPrinter(DMPAPER_A4);
            print.outputFile = file;
            int controls = -1;
            QTimer::singleShot(0, [&] { pressIn(index, key, &controls); });
            EXPECT_EQ(print.DoModal(), key == Qt::Key_Return ? IDOK : IDCANCEL)
                << "control " << index << " key " << key;
            count = std::max(count, controls);
        }
    }
    EXPECT_GT(count, 3) << "the print dialog's controls were not reached";
}

// A path typed into the print dialog's output box, then Return: the dialog prints. The path's
// completion must not hold a popup list that takes the Return, as a popup holds the keyboard.
TEST(PrintDialogs, ReturnAfterATypedOutputPathPrints)
{
    vlxtest::HookGuard guard;
    SetModalHook({});
    const std::string dir = vlxtest::MakeTempDir();
    for (const char* name : {"/printed-1.pdf", "/printed-2.pdf"}) std::ofstream(dir + name) << "old";
    PrintDialog print;
    print.settings = PdfPrinter(DMPAPER_A4);
    print.outputFile = dir + "/other.pdf";
    bool closedByReturn = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* path = box->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(path, nullptr);
        path->setFocus();
        path->selectAll();
        // The names of the folder, as the completion's file system model gives them once it
        // has read the folder in the background.
        path->completer()->setModel(new QStringListModel(
            {QString::fromStdString(dir + "/printed-1.pdf"), QString::fromStdString(dir + "/printed-2.pdf")},
            path->completer()));
        QTest::keyClicks(path, QString::fromStdString(dir + "/prin"));
        QWidget* keys = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : path;
        QTest::keyClick(keys, Qt::Key_Return);
        closedByReturn = !box->isVisible();
        if (box->isVisible()) box->done(-1);
    });
    EXPECT_EQ(print.DoModal(), IDOK);
    EXPECT_TRUE(closedByReturn);
    EXPECT_EQ(print.outputFile.rfind(dir + "/prin", 0), 0u) << print.outputFile;
}

// Print Setup prints nothing, so its OK asks nothing about the output file, even one that
// exists (the print itself asks).
TEST(PrintDialogs, PrintSetupAsksNothingAboutAnExistingOutputFile)
{
    vlxtest::HookGuard guard;
    SetModalHook({});
    const std::string file = vlxtest::MakeTempDir() + "/print.pdf";
    std::ofstream(file) << "kept";
    PrintDialog setup;
    setup.flags = PD_PRINTSETUP | PD_USEDEVMODECOPIES;
    setup.settings = PdfPrinter(DMPAPER_A4);
    std::vector<QString> questions;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (auto* path = box->findChild<QLineEdit*>(QStringLiteral("filename")))
            path->setText(QString::fromStdString(file));
        // A question would run its own loop under the click: answer it No, as a user would.
        QTimer::singleShot(0, [&] {
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions.push_back(question->text());
                question->reject();
            }
        });
        QTest::keyClick(box, Qt::Key_Return);
        if (box->isVisible()) box->done(-1);
    });
    EXPECT_EQ(setup.DoModal(), IDOK);
    EXPECT_TRUE(questions.empty()) << questions.front().toStdString();
    EXPECT_EQ(vlxtest::ReadFileText(file), "kept");
}

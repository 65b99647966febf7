// Printing through the embedded print control: the printer's paper from the form, the
// page range and the repeated pages of the record set shown.
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerChildren.h"
#include "controls/filler/FillerToolBar.h"
#include "controls/filler/tests/FillerHost.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include "document/api/IFileComponent.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/tests/RunTool.h"

#include <QRegularExpression>

using namespace plat;
using namespace fillertest;

namespace {

// Needs the pdfinfo tool. Gives -1 when its output has no page count, as for a missing file, so a
// comparison with an expected count fails.
int PdfPages(const std::string& path)
{
    const auto match = QRegularExpression("Pages:\\s+(\\d+)")
                           .match(QString::fromUtf8(vlxtest::ToolOutput("pdfinfo", {QString::fromStdString(path)})));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

// Answers the print dialog and the file dialog so that Print writes a PDF to m_output without a
// user. The settings the control offered are kept in m_devMode for the tests to check.
class Printing : public FillerHostTest {
protected:
    void SetUp() override
    {
        FillerHostTest::SetUp();
        // Named only once the base has made this test's own folder: before that the path
        // would lie in the root folder, shared by every test program running at once.
        m_output = TempPath("printed.pdf");
        m_answers["print"] = [this](void* dialog) {
            auto* print = static_cast<PrintDialog*>(dialog);
            // Copied before the lines below change the printer, so m_devMode shows what the
            // control proposed and not what this answer picked.
            if (print->settings) m_devMode = print->settings->devMode;
            print->settings->names = DevNames{"pdf", kPdfPrinterName, "FILE:", false};
            print->settings->devMode.deviceName = kPdfPrinterName;
            // Printing to a file with no name given is what brings up the "file-save" dialog
            // answered below.
            print->flags |= PD_PRINTTOFILE;
            print->outputFile.clear(); // named in the file dialog
            return static_cast<int>(IDOK);
        };
        m_answers["file-save"] = [this](void* dialog) {
            static_cast<FileDialog*>(dialog)->path = m_output;
            return static_cast<int>(IDOK);
        };
    }

    std::string m_output;
    DevMode m_devMode;
};

// Five page units make a tenth of a millimetre: 21000 / 5 = 4200 and 29700 / 5 = 5940, a sheet of
// 420 by 594 mm.
TEST_F(Printing, UserPaperGoesToThePrinterInTenthsOfAMillimetre)
{
    FormSpec spec;
    spec.paperCode = DMPAPER_USER;
    spec.pageWidth = 21000;
    spec.pageHeight = 29700;
    ASSERT_TRUE(Open(spec));
    Call(DISPID_FILLER_PRINT);
    EXPECT_EQ(m_devMode.paperSize, DMPAPER_USER);
    EXPECT_EQ(m_devMode.paperWidth, 4200);
    EXPECT_EQ(m_devMode.paperLength, 5940);
    EXPECT_EQ(PdfPages(m_output), 1);
}

// Six texts at two rows per repeat fill three repeats. With the plain first page that makes 1 + 3
// = 4 printed pages.
TEST_F(Printing, ARepeatingPagePrintsOncePerRepeatAndTheViewStaysWhereItWas)
{
    FormSpec spec;
    spec.repeatFlags = {false, true};
    spec.recordSets = {{"first", "", "", "", "", ""}};
    spec.tableRows = 2;
    spec.tableTexts = {{"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"}};
    spec.repeatCounts = {3};
    ASSERT_TRUE(Open(spec));
    IFileComponent* doc = Control().Document();
    // The view is moved off the first page and repeat, since a print job that reset it to 0 would
    // otherwise go unnoticed.
    doc->SetCurrentPage(1);
    doc->SetCurrentRepeat(2);
    Call(DISPID_FILLER_PRINT);
    EXPECT_EQ(PdfPages(m_output), 4);
    int exitCode = -1;
    // qpdf --check exits with 0 only when it finds neither errors nor warnings in the file.
    vlxtest::ToolOutput("qpdf", {"--check", QString::fromStdString(m_output)}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    LONG page = -1;
    doc->GetCurrentPage(&page);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(doc->GetCurrentRepeat(), 2);
    // Each repeat of the second page shows its own two rows.
    const QStringList pages =
        QString::fromUtf8(vlxtest::ToolOutput("pdftotext", {QString::fromStdString(m_output), "-"})).split('\f');
    // At least 4 and not exactly 4: pdftotext ends each page with a form feed, so the split leaves
    // an empty piece after the last one.
    ASSERT_GE(pages.size(), 4);
    const char* expected[3][2] = {{"alpha", "bravo"}, {"charlie", "delta"}, {"echo", "foxtrot"}};
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Skips the first page, which does not repeat: repeat 2 is read from pages[3] and must
        // hold "echo" and "foxtrot".
        const QString& text = pages[repeat + 1];
        EXPECT_TRUE(text.contains(expected[repeat][0]) && text.contains(expected[repeat][1])) << text.toStdString();
    }
}

TEST_F(Printing, PreviewSwitchesTheViewAndFillFormSwitchesBack)
{
    ASSERT_TRUE(Open(FormSpec{}));
    // Drops the events of opening, so those checked below come from the preview.
    TakeEvents();
    Call(DISPID_FILLER_PRINTPREVIEW);
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISPREVIEW));
    // The form view and the preview are separate child windows, and just one of them is visible at
    // a time. The end of the test checks the reverse.
    EXPECT_TRUE(IsWindowVisible(Child(filler::kPressboxId)));
    EXPECT_FALSE(IsWindowVisible(Child(10001)));
    const auto events = TakeEvents();
    // Searched for and not compared as a whole list, because the switch may fire other events too.
    EXPECT_NE(std::find(events.begin(), events.end(), "ViewStateChanged"), events.end());
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 1);
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(2));
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 2);
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(0)); // no custom fit in preview
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 2);
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(1));
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 1);
    Put(DISPID_FILLER_MAGNIFICATION, Variant::R8(10.0));
    // The value asked for is limited, not refused: 10.0 becomes 5.0, which the combo shows as
    // 500%.
    EXPECT_DOUBLE_EQ(Get(DISPID_FILLER_MAGNIFICATION).AsR8(), 5.0);
    EXPECT_EQ(ZoomText(), "500%");
    EXPECT_FALSE(Bar(true).IsButtonEnabled(34014));
    EXPECT_TRUE(Bar(true).IsButtonEnabled(57606));
    EXPECT_FALSE(Bar(true).IsButtonEnabled(34033));
    // Setting the working mode is the way back; there is no separate call to end the preview.
    Put(DISPID_FILLER_WORKINGMODE, Variant::I2(1));
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISPREVIEW));
    EXPECT_TRUE(IsWindowVisible(Child(10001)));
    EXPECT_FALSE(IsWindowVisible(Child(filler::kPressboxId)));
}

// One handler plays both parts: while chosen has a name it accepts the dialog with that printer,
// and once it is empty it cancels.
TEST_F(Printing, PrinterSetUpOutsidePreviewIsKeptForTheNextSetUpAndPrint)
{
    ASSERT_TRUE(Open(FormSpec{}));
    std::vector<std::string> offered;
    std::string chosen = "Set-up printer";
    m_answers["print-setup"] = [&](void* dialog) {
        auto* setup = static_cast<PrintDialog*>(dialog);
        EXPECT_TRUE(setup->flags & PD_PRINTSETUP);
        // Noted before the choice is written, so offered holds what each dialog started with.
        offered.push_back(setup->settings ? setup->settings->devMode.deviceName : "");
        if (chosen.empty()) return static_cast<int>(IDCANCEL);
        setup->settings->devMode.deviceName = chosen;
        return static_cast<int>(IDOK);
    };
    Call(DISPID_FILLER_PRINTSETUP);
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISPREVIEW));
    // The next set-up starts from the printer chosen, a cancelled one keeps it, and the
    // print dialog is offered it.
    chosen.clear();
    Call(DISPID_FILLER_PRINTSETUP);
    // The third set-up is needed to see that the cancelled second one did not lose the printer.
    Call(DISPID_FILLER_PRINTSETUP);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_NE(offered[0], "Set-up printer");
    EXPECT_EQ(offered[1], "Set-up printer");
    EXPECT_EQ(offered[2], "Set-up printer");
    Call(DISPID_FILLER_PRINT);
    // The fixture's print answer saved this name before putting the PDF printer in its place.
    EXPECT_EQ(m_devMode.deviceName, "Set-up printer");
}

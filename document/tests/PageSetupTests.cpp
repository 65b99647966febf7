#include "document/PrintSupport.h"
#include "document/tests/ComponentTestSupport.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/GdiContext.h"
#include "platform/print/PageSetupDialog.h"
#include "platform/print/PaperSizes.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QPageLayout>

namespace {

using namespace plat;

// An information context of a printer with the paper, at 600 dots per inch.
std::unique_ptr<GdiContext> PrinterOn(QPageSize::PageSizeId paper)
{
    const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait, QMarginsF());
    return GdiContext::ForInformation(&layout, 600);
}

TEST(PageSetup, LandscapeLiesThePortraitPageOnItsSide)
{
    formtest::Document doc;
    doc->SetPageSize(10500, 14850);
    EXPECT_EQ(doc->SetOrientation(2), S_OK);
    LONG width = 0, height = 0;
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(width, 14850);
    EXPECT_EQ(height, 10500);
    // The size is given in portrait order whatever the orientation, and stays so.
    doc->SetPageSize(10500, 14850);
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(width, 14850);
    doc->SetOrientation(1);
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(width, 10500);
    EXPECT_EQ(height, 14850);
}

TEST(PageSetup, MarginsMeasuredOnThePrinter)
{
    auto printer = GdiContext::ForInformation(nullptr, 600);
    const std::pair<int, int> caps[] = {{LOGPIXELSX, 600},      {LOGPIXELSY, 600},     {PHYSICALOFFSETX, 100},
                                        {PHYSICALOFFSETY, 120}, {PHYSICALWIDTH, 5100}, {PHYSICALHEIGHT, 6600},
                                        {HORZSIZE, 200},        {VERTSIZE, 260}};
    for (const auto& [index, value] : caps) printer->SetDeviceCapOverride(index, value);

    formtest::Document doc;
    EXPECT_EQ(doc->UpdatePrinterMargins(printer.get()), S_OK);
    LONG left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_EQ(doc->GetPrinterMargins(&left, &top, &right, &bottom), S_OK);
    EXPECT_EQ(left, 209);   // one pixel before the offset: 99 px = 419.1 hundredths of a mm
    EXPECT_EQ(top, 254);    // 120 px = 508
    EXPECT_EQ(right, 585);  // 21590 - (419.1 + 20000)
    EXPECT_EQ(bottom, 716); // 27940 - (508 + 26000)
    EXPECT_EQ(doc->GetPrinterMargins(nullptr, nullptr, nullptr, nullptr), S_OK);

    // A context without a resolution keeps the margins measured before.
    printer->SetDeviceCapOverride(LOGPIXELSX, 0);
    EXPECT_EQ(doc->UpdatePrinterMargins(printer.get()), E_FAIL);
    doc->GetPrinterMargins(&left, nullptr, nullptr, nullptr);
    EXPECT_EQ(left, 209);
}

TEST(PageSetup, DefaultPrinterIsAskedForTheDocumentsPaper)
{
    formtest::Document doc;
    doc->SetPaperCode(DMPAPER_USER);
    doc->SetPageSize(10500, 14850);
    doc->SetOrientation(2);
    EXPECT_EQ(doc->UpdatePrinterMargins(nullptr), S_OK);
    const DevMode& devMode = PrintSupport::ApplicationPrinter().devMode;
    EXPECT_EQ(devMode.paperSize, DMPAPER_USER);
    EXPECT_EQ(devMode.paperWidth, 2970); // the page as it lies, in tenths of a millimetre
    EXPECT_EQ(devMode.paperLength, 2100);
    EXPECT_EQ(devMode.orientation, 2);

    // A page longer than a device mode can hold asks for the longest paper there is.
    DevMode huge;
    PrintSupport::RequestPaper(huge, DMPAPER_USER, {10500, 2000000}, 1);
    EXPECT_EQ(huge.paperLength, 32767);
}

TEST(PageSetup, PrintScaleShrinksToThePapersTighterSide)
{
    struct Case {
        QPageSize::PageSizeId paper;
        BOOL shrink;
        double scale;
    };
    const Case cases[] = {
        {QPageSize::Letter, TRUE, 279.4 / 297}, // the shorter side against 215.9 / 210
        {QPageSize::A4, TRUE, 1.0},             // the page's own paper
        {QPageSize::Letter, FALSE, 1.0},
        {QPageSize::A3, TRUE, 420.0 / 297}, // larger paper grows the page
    };
    formtest::Document doc;
    doc->SetPageSize(10500, 14850);
    for (const Case& c : cases) {
        doc->SetShrinkToFit(c.shrink);
        auto printer = PrinterOn(c.paper);
        EXPECT_EQ(doc->UpdatePrintScale(printer.get()), S_OK);
        double scale = 0;
        doc->GetPrintScale(&scale);
        EXPECT_NEAR(scale, c.scale, 1e-4) << c.paper; // device pixels round the paper
    }
    doc->SetShrinkToFit(FALSE);
    EXPECT_EQ(doc->UpdatePrintScale(nullptr), E_FAIL);
}

struct PageSetupDialogRun : ::testing::Test {
    ~PageSetupDialogRun() override { vlxtest::InstallDefaultAnswers(); }

    // The user picks the paper and orientation and confirms (or cancels).
    void Answer(int16_t paperCode, int16_t orientation, int result)
    {
        SetModalHook([=](const ModalRequest& request) -> int {
            if (request.kind != "page-setup") return IDCANCEL;
            auto* dialog = static_cast<PageSetupDialog*>(request.dialog);
            EXPECT_TRUE(dialog->flags & PSD_DISABLEMARGINS);
            dialog->settings->devMode.paperSize = paperCode;
            dialog->settings->devMode.orientation = orientation;
            return result;
        });
    }
    formtest::Document doc;
};

TEST_F(PageSetupDialogRun, ConfirmedPaperBecomesThePage)
{
    doc->SetUnit(0); // centimetres: the dialog measures in hundredths of a millimetre
    Answer(DMPAPER_A4, 2, IDOK);
    EXPECT_EQ(doc->DoPageSetupDialog(), S_OK);
    LONG code = 0, width = 0, height = 0;
    int16_t orientation = 0;
    doc->GetPaperCode(&code);
    doc->GetOrientation(&orientation);
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(code, DMPAPER_A4);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(width, 14850);
    EXPECT_EQ(height, 10500);
    doc->SetOrientation(1);
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(width, 10500);
    EXPECT_EQ(height, 14850);
}

TEST_F(PageSetupDialogRun, InchDocumentAndCancel)
{
    Answer(DMPAPER_LEGAL, 1, IDOK);
    EXPECT_EQ(doc->DoPageSetupDialog(), S_OK);
    LONG width = 0, height = 0;
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(width, 10795); // 8.5 x 14 inches
    EXPECT_EQ(height, 17780);

    Answer(DMPAPER_A4, 2, IDCANCEL);
    EXPECT_EQ(doc->DoPageSetupDialog(), S_OK);
    LONG code = 0;
    doc->GetPaperCode(&code);
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(code, DMPAPER_LEGAL);
    EXPECT_EQ(width, 10795);
}

} // namespace

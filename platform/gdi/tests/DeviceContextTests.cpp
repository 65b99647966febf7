/*
 * Checks what a DeviceContext reports about its device, a print job from StartDoc to EndDoc, and
 * how calls are shared out between an output and an attribute context. Device figures are compared
 * with values worked out from resolution and paper size, the print job by reading the finished
 * PDF. The last test looks at the damage rectangles a GdiContext reports.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

TEST(DeviceCaps, ImagesPrinterLayoutsAndOverrides)
{
    QImage image = WhiteImage(300, 200);
    auto dc = DeviceContext::ForImage(&image);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 300);
    // 300 pixels at 96 per inch are 300 / 96 * 25.4 = 79.4 mm, reported as 79.
    EXPECT_EQ(dc->GetDeviceCaps(HORZSIZE), 79);
    EXPECT_EQ(dc->GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_FALSE(dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(dc->GetDeviceCaps(PHYSICALWIDTH), 0);
    // Overriding the depth also changes the figures that follow from it: at 8 bits the device
    // reports a palette, with 2^8 = 256 entries.
    dc->m_hDC->SetDeviceCapOverride(BITSPIXEL, 8);
    EXPECT_TRUE(dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(dc->GetDeviceCaps(SIZEPALETTE), 256);

    // A4 is 210 x 297 mm. These margins leave 190 x 257 mm to print on, the source of the HORZSIZE
    // and VERTRES figures below.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 20, 10, 20),
                         QPageLayout::Millimeter);
    auto printer = DeviceContext::ForPrinterInformation(a4, 600);
    EXPECT_FALSE(printer->IsPrinting());
    EXPECT_EQ(printer->GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(printer->GetDeviceCaps(LOGPIXELSY), 600);
    // 210 mm at 600 per inch is about 4960.6 pixels; the tolerance of 1 allows for rounding either
    // way.
    EXPECT_NEAR(printer->GetDeviceCaps(PHYSICALWIDTH), 210 / 25.4 * 600, 1);
    EXPECT_NEAR(printer->GetDeviceCaps(PHYSICALOFFSETX), 10 / 25.4 * 600, 1);
    EXPECT_NEAR(printer->GetDeviceCaps(VERTRES), 257 / 25.4 * 600, 1);
    EXPECT_EQ(printer->GetDeviceCaps(HORZSIZE), 190);
}

TEST(Printing, PagesReachThePdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    {
        // The block ends the life of the context and the writer before the file is read.
        QPdfWriter writer(path);
        writer.setResolution(300);
        auto dc = DeviceContext::ForPrinter(&writer);
        ASSERT_TRUE(dc->IsPrinting());
        EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 300);
        ASSERT_GT(dc->StartDoc("test"), 0);
        for (int page = 0; page < 2; ++page) {
            ASSERT_GT(dc->StartPage(), 0);
            dc->SetMapMode(MM_LOMETRIC);
            dc->Rectangle(100, -100, 500, -300);
            dc->TextOut(100, -400, "Page", 4);
            ASSERT_GT(dc->EndPage(), 0);
        }
        ASSERT_GT(dc->EndDoc(), 0);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after the name matters: without it, the /Pages node of the page tree would be
    // counted too.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

namespace {
// A context whose output and attribute contexts differ, as a print preview's do.
class SplitContext : public DeviceContext {
public:
    // The pointers are borrowed from the test, which keeps its own handles on both contexts.
    SplitContext(GdiContext* output, GdiContext* attribute)
    {
        m_hDC = output;
        m_hAttribDC = attribute;
        m_bPrinting = true;
    }
    ~SplitContext() override { Detach(); }
};
} // namespace

TEST(DeviceContextSplit, AttributesGoToBothDrawingToOutputQueriesToAttribute)
{
    QImage output = WhiteImage(50, 50);
    QImage attribute = WhiteImage(500, 500);
    auto out = GdiContext::ForImage(&output);
    auto attr = GdiContext::ForImage(&attribute);
    // Set on the attribute context alone, so reading 600 through dc shows which of the two
    // answered.
    attr->SetDeviceCapOverride(LOGPIXELSX, 600);
    SplitContext dc(out.get(), attr.get());
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(out->GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(attr->GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    Brush black(RGB(0, 0, 0));
    dc.FillRect(Rect(0, 0, 10, 10), &black);
    EXPECT_EQ(PixelAt(output, 5, 5), RGB(0, 0, 0));
    // Same point, other image: the fill must leave the attribute image white.
    EXPECT_EQ(PixelAt(attribute, 5, 5), RGB(255, 255, 255));
    dc.MoveTo(3, 4);
    dc.LineTo(7, 8);
    // The line is drawn on the output, yet the attribute context has to follow the current
    // position because queries go there.
    EXPECT_EQ(attr->GetCurrentPosition(), Point(7, 8));
    EXPECT_EQ(dc.SaveDC(), 1);
    // Saving reaches the output context as well, so one RestoreDC has to bring its level back to
    // 0.
    EXPECT_EQ(out->SaveLevel(), 1);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(out->SaveLevel(), 0);
    EXPECT_EQ(dc.Escape(1, 0, nullptr, nullptr), 0);
}

TEST(DeviceContextSplit, BackBufferReportsWhatWasDrawn)
{
    QImage buffer = WhiteImage(64, 64);
    auto raw = GdiContext::ForImage(&buffer);
    std::vector<Rect> damage;
    raw->SetDamageCallback([&](const Rect& r) { damage.push_back(r); });
    raw->SetROP2(R2_XORPEN);
    raw->Rectangle(10, 10, 20, 20);
    // One Rectangle call gives one report, even though it draws both an outline and an inside.
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(damage[0].PtInRect(Point(10, 10)));
    // PtInRect leaves out the right and bottom edges, so the reported rectangle must reach at
    // least 20 to hold the last drawn pixel, 19.
    EXPECT_TRUE(damage[0].PtInRect(Point(19, 19)));
}

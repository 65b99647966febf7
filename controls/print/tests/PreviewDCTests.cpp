// The preview device context on its own: a printer information context as attribute and
// an image as the screen.
#include "controls/print/CKVPreviewDC.h"
#include "controls/print/ScaleMath.h"
#include "controls/print/tests/PressboxHost.h"
#include "platform/gdi/GdiContext.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/PrinterEscapes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

using namespace plat;

// Wires the preview context to a 600 dpi printer information context for measuring and to an 800 x
// 800 image for output. TearDown detaches both before the members that own them are destroyed, so
// m_preview never outlives a context it still refers to.
class PreviewDCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_printer = CreatePrinterIC(pressboxtest::PdfPrinter());
        ASSERT_NE(m_printer, nullptr);
        m_image.fill(Qt::white);
        m_screen = GdiContext::ForImage(&m_image);
        m_preview.SetAttribDC(m_printer->GetSafeHdc());
        m_preview.SetOutputDC(m_screen.get());
    }
    void TearDown() override
    {
        m_preview.ReleaseOutputDC();
        m_preview.ReleaseAttribDC();
    }

    std::unique_ptr<DeviceContext> m_printer;
    QImage m_image{800, 800, QImage::Format_RGB32};
    std::unique_ptr<GdiContext> m_screen;
    CKVPreviewDC m_preview;
};

TEST(ScaleMath, ProductsOfRatiosNeverOverflow)
{
    struct Case {
        int32_t factor, num1, num2, den1, den2, expected;
    };
    // The first case is 3e10 / 700000 = 42857.14, whose numerator alone exceeds 32 bits; the
    // second is 4096 * 96 / 600 = 655.36. Zero denominators follow the numerator's sign. The last
    // two show the rounding: 7 / -2 = -3.5 becomes -3 and 3 / 2 = 1.5 becomes 2.
    for (const Case& c : {Case{100000, 100000, 3, 100000, 7, 42857}, Case{4096, 1, 96, 1, 600, 655},
                          Case{INT_MAX, INT_MAX, INT_MAX, 1, 1, INT_MAX}, Case{-INT_MAX, INT_MAX, 2, 1, 1, INT_MIN},
                          Case{5, 1, 1, 0, 3, INT_MAX}, Case{-5, 1, 1, 3, 0, INT_MIN}, Case{7, 1, 1, -2, 1, -3},
                          Case{3, 1, 1, 2, 1, 2}}) {
        SCOPED_TRACE(std::to_string(c.factor) + "*" + std::to_string(c.num1) + "*" + std::to_string(c.num2));
        EXPECT_EQ(pressbox::MultMultDivDiv(c.factor, c.num1, c.num2, c.den1, c.den2), c.expected);
    }
    EXPECT_EQ(pressbox::MulDiv(INT_MAX, 3, 2), INT_MAX);
    EXPECT_EQ(pressbox::MulDiv(7, 1, 0), -1);
    EXPECT_EQ(pressbox::SaturateToInt(1e20), INT_MAX);
    EXPECT_EQ(pressbox::SaturateToInt(-1e20), INT_MIN);
    EXPECT_EQ(pressbox::SaturateToInt(std::nan("")), 0);
}

TEST_F(PreviewDCTest, SmallExtentsAreWidenedTogetherBeforeScaling)
{
    struct Case {
        int extent;
        Size window, viewport;
    };
    // 600 dpi printer, 96 dpi screen, scale 1/1.
    for (const Case& c : {Case{1, {4096, 4096}, {655, 655}}, Case{5000, {5000, 5000}, {800, 800}}}) {
        SCOPED_TRACE(c.extent);
        m_preview.SetMapMode(MM_ANISOTROPIC);
        m_preview.SetWindowExt(c.extent, c.extent);
        m_preview.SetViewportExt(c.extent, c.extent);
        EXPECT_EQ(m_screen->GetWindowExt(), c.window);
        EXPECT_EQ(m_screen->GetViewportExt(), c.viewport);
        EXPECT_EQ(m_printer->GetWindowExt(), Size(c.extent, c.extent)); // the printer keeps its own
    }
}

TEST_F(PreviewDCTest, OnlyQueryAndPageEscapesReachThePrinter)
{
    Point answer;
    EXPECT_EQ(m_preview.Escape(1, 0, nullptr, &answer), 0);  // new frame
    EXPECT_EQ(m_preview.Escape(11, 0, nullptr, &answer), 0); // end document
    EXPECT_GT(m_preview.Escape(GETPHYSPAGESIZE, 0, nullptr, &answer), 0);
    // 8.5 x 11 inches at 600 dpi: 8.5 * 600 = 5100 and 11 * 600 = 6600.
    EXPECT_EQ(answer, Point(5100, 6600)); // Letter at 600 dpi
}

TEST_F(PreviewDCTest, SaveAndRestoreMoveBothContextsByOneLevel)
{
    // Levels are compared with those found at the start, so the test does not depend on what is
    // already saved. Two saves and one restore must leave each context one level above its base,
    // with the red set between the saves back in force.
    const int screenBase = m_screen->SaveLevel();
    const int printerBase = m_printer->GetSafeHdc()->SaveLevel();
    m_preview.SaveDC();
    m_preview.SetTextColor(RGB(255, 0, 0));
    m_preview.SaveDC();
    m_preview.SetTextColor(RGB(0, 0, 255));
    ASSERT_TRUE(m_preview.RestoreDC(-1));
    EXPECT_EQ(m_printer->GetSafeHdc()->SaveLevel(), printerBase + 1);
    EXPECT_EQ(m_screen->SaveLevel(), screenBase + 1);
    EXPECT_EQ(m_screen->GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(m_printer->GetSafeHdc()->GetTextColor(), RGB(255, 0, 0));
}

TEST_F(PreviewDCTest, TextAdvancesByThePrinterWidthOfEachCharacterOnce)
{
    LogFont face;
    face.lfHeight = -200;
    std::strcpy(face.lfFaceName, "Arial");
    Font font(face);
    m_preview.SelectObject(&font);
    m_preview.SetTextAlign(TA_UPDATECP);
    m_preview.MoveTo(100, 100);
    const char* text = "aé€b"; // one, two and three bytes
    // Each character is measured whole on the printer and the widths are added up. The text has 1
    // + 2 + 3 + 1 = 7 bytes but four characters, so an advance made per byte would miss this sum.
    int expected = 0;
    for (const char* piece : {"a", "é", "€", "b"})
        expected += m_printer->GetSafeHdc()->GetTextExtent(piece, static_cast<int>(std::strlen(piece))).cx;
    ASSERT_TRUE(m_preview.TextOut(100, 100, text, static_cast<int>(std::strlen(text))));
    // The screen's current position is in logical units, so subtracting the start at 100 leaves
    // the advance to compare with the printer's widths.
    EXPECT_EQ(m_screen->GetCurrentPosition().x - 100, expected);
    // The font is a local, so it is deselected before it is destroyed.
    m_preview.SelectStockObject(SYSTEM_FONT);
}

TEST_F(PreviewDCTest, WordsAdvanceByThePrinterExtentOfTheirRunsInEachFont)
{
    const char* text = "form  fill in";
    // The first height comes back after another one, so a width remembered from one font and used
    // for the next would show up as a wrong advance.
    for (const int height : {-200, -330, -200}) {
        LogFont face;
        face.lfHeight = height;
        std::strcpy(face.lfFaceName, "Arial");
        Font font(face);
        m_preview.SelectObject(&font);
        m_preview.SetTextAlign(TA_UPDATECP);
        m_preview.MoveTo(100, 100);
        // Here the printer measures the whole string at once, double space included, and the
        // advance on the screen must add up to exactly that.
        const int expected = m_printer->GetSafeHdc()->GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
        ASSERT_TRUE(m_preview.TextOut(100, 100, text, static_cast<int>(std::strlen(text))));
        EXPECT_EQ(m_screen->GetCurrentPosition().x - 100, expected) << "height " << height;
        m_preview.SelectStockObject(SYSTEM_FONT);
    }
}

// The underline of a field row is a band one printer pixel high: shrunk to the screen it
// lies between two rows, yet it must show as one, at whatever zoom and row.
TEST_F(PreviewDCTest, RulesOnePrinterPixelHighShowAtEveryZoom)
{
    const Brush black(RGB(0, 0, 0));
    // At 100% a printer pixel covers 96 / 600 = 0.16 of a screen pixel, and at 41% about 0.066, so
    // plain scaling would often round a rule's two edges to the same row.
    for (const int zoom : {41, 79, 100}) {
        m_image.fill(Qt::white);
        m_preview.SetScaleRatio(zoom, 100);
        m_preview.SetTopLeftOffset({0, 0});
        for (int row = 0; row < 12; ++row) {
            // A step of 137 printer pixels is 21.92 screen pixels at 100%, so each row falls at a
            // different fraction of a screen pixel.
            const int y = 300 + row * 137;
            m_preview.FillRect({100, y, 2000, y + 1}, &black);
            // The posts are the same check turned on its side: one pixel wide, 400 high and moved
            // one printer pixel to the right with each row.
            m_preview.FillRect({2100 + row, y, 2101 + row, y + 400}, &black);
        }
        for (int row = 0; row < 12; ++row) {
            const int y = 300 + row * 137;
            // The probes lie well inside each rule and post, and the preview's own mapping takes
            // them to the screen, so they test the very pixel on which the band's top or left edge
            // lands.
            Point rule(1000, y);
            m_preview.PrinterDPtoScreenDP(&rule);
            Point post(2100 + row, y + 200);
            m_preview.PrinterDPtoScreenDP(&post);
            EXPECT_EQ(m_image.pixel(rule.x, rule.y), qRgb(0, 0, 0)) << zoom << "% rule " << row;
            EXPECT_EQ(m_image.pixel(post.x, post.y), qRgb(0, 0, 0)) << zoom << "% post " << row;
        }
    }
    // An empty rectangle still fills nothing.
    m_image.fill(Qt::white);
    m_preview.FillRect({100, 300, 2000, 300}, &black);
    EXPECT_EQ(m_image.pixel(30, 20), qRgb(255, 255, 255));
}

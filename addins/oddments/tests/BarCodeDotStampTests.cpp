// A MaxiCode drawn from kept pixels must paint exactly what drawing its hexagons and rings
// paints, under every mapping, turn and clip, and after the view scrolls or zooms.
#include "addins/oddments/barcode/BarCodeDotStamp.h"
#include "addins/oddments/barcode/BarCodeSymbol.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct StampCase {
    const char* name;
    int mapMode;
    plat::Point windowOrg;
    plat::Size windowExt, viewportExt;
    plat::Point viewportOrg;
    int rotation;
    bool clipped;
};

// Odd scales and origins put the hexagons' corners between pixels in every direction.
constexpr StampCase kStampCases[] = {
    {"plain", plat::MM_TEXT, {0, 0}, {1, 1}, {1, 1}, {0, 0}, 0, false},
    {"scrolled", plat::MM_TEXT, {0, 0}, {1, 1}, {1, 1}, {-37, 21}, 0, false},
    {"zoomed", plat::MM_ANISOTROPIC, {3, -5}, {700, 700}, {253, 253}, {11, 4}, 0, false},
    {"zoomed and scrolled", plat::MM_ANISOTROPIC, {3, -5}, {700, 700}, {253, 253}, {-20, 45}, 0, false},
    {"uneven axes", plat::MM_ANISOTROPIC, {0, 0}, {300, 500}, {127, 311}, {5, 5}, 0, false},
    {"turned", plat::MM_ANISOTROPIC, {0, 0}, {300, 500}, {127, 311}, {5, 5}, 1, false},
    {"turned and clipped", plat::MM_ANISOTROPIC, {0, 0}, {300, 500}, {127, 311}, {5, 5}, 3, true},
    {"y up", plat::MM_LOMETRIC, {0, 0}, {}, {}, {20, 20}, 2, false},
};

QImage DrawMaxicode(const StampCase& c, BarCodeDotStamp* stamp)
{
    QImage canvas(400, 400, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&canvas);
    dc->SetMapMode(c.mapMode);
    if (c.mapMode == plat::MM_ANISOTROPIC) {
        dc->SetWindowExt(c.windowExt);
        dc->SetViewportExt(c.viewportExt);
    }
    dc->SetWindowOrg(c.windowOrg);
    dc->SetViewportOrg(c.viewportOrg);
    const bool yUp = c.mapMode == plat::MM_LOMETRIC;
    const int x = yUp ? 450 : 300, y = yUp ? -450 : 250;
    if (c.clipped) dc->IntersectClipRect(x - 40, y - 200, x + 200, y + 25);
    BarCodeDrawRecord record;
    record.symbology = 27;
    record.rotation = c.rotation;
    record.colour = 0x204080;
    record.barWidth = yUp ? 9 : 4;
    record.barHeight = 100;
    const BarCodeShapes shapes = *EncodeBarCode({27, 0, 0, 0, 0, "123456"}, nullptr);
    auto symbol = BarCodeSymbol::Create(record);
    EXPECT_TRUE(symbol && symbol->Draw(dc.get(), x, y, "123456", "123456", &shapes, nullptr, stamp)) << c.name;
    return canvas;
}

bool HasInk(const QImage& canvas)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != QColor(Qt::white).rgb()) return true;
    return false;
}

} // namespace

TEST(BarCodeDotStamp, KeptPixelsPaintWhatTheShapesPaint)
{
    // One stamp through every case, twice each: at a new scale the first draw paints the
    // shapes and the second keeps their pixels; a scrolled case moves the kept pixels.
    BarCodeDotStamp stamp;
    for (const StampCase& c : kStampCases) {
        const QImage drawn = DrawMaxicode(c, nullptr);
        ASSERT_TRUE(HasInk(drawn)) << c.name;
        EXPECT_EQ(DrawMaxicode(c, &stamp), drawn) << c.name;
        EXPECT_EQ(DrawMaxicode(c, &stamp), drawn) << c.name;
    }
}

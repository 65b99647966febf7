// A MaxiCode drawn from kept pixels, and its hexagons written as pixels, must paint exactly
// what the painter paints filling its hexagons and rings, under every mapping, module size,
// turn and clip, and after the view scrolls or zooms.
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
    int barWidth = 4;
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
    {"y up", plat::MM_LOMETRIC, {0, 0}, {}, {}, {20, 20}, 2, false, 9},
    // Hexagons of a pixel or two, touching or sharing pixels, and large ones.
    {"one pixel modules", plat::MM_TEXT, {0, 0}, {1, 1}, {1, 1}, {0, 0}, 0, false, 1},
    {"two pixel modules", plat::MM_TEXT, {0, 0}, {1, 1}, {1, 1}, {0, 0}, 1, false, 2},
    {"zoomed out", plat::MM_ANISOTROPIC, {0, 0}, {700, 700}, {253, 253}, {3, 7}, 0, false, 3},
    {"large modules off the edge", plat::MM_TEXT, {0, 0}, {1, 1}, {1, 1}, {-250, 60}, 2, false, 7},
};

// The painter's own drawing: on an image in a format no shape is written into directly.
QImage PaintedCanvas()
{
    QImage canvas(400, 400, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    return canvas;
}

QImage DrawMaxicode(const StampCase& c, BarCodeDotStamp* stamp, QImage canvas)
{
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
    record.barWidth = c.barWidth;
    record.barHeight = 100;
    const BarCodeShapes shapes = *EncodeBarCode({27, 0, 0, 0, 0, "123456"}, nullptr);
    auto symbol = BarCodeSymbol::Create(record);
    EXPECT_TRUE(symbol && symbol->Draw(dc.get(), x, y, "123456", "123456", &shapes, nullptr, stamp)) << c.name;
    return canvas.convertToFormat(QImage::Format_RGB32);
}

QImage DrawMaxicode(const StampCase& c, BarCodeDotStamp* stamp)
{
    QImage canvas(400, 400, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return DrawMaxicode(c, stamp, canvas);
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
    // One stamp through every case, twice each: at a new scale the first draw writes the
    // hexagons' pixels and the second keeps all the dots' pixels; a scrolled case moves the
    // kept pixels. Without a stamp the hexagons' pixels are written too.
    BarCodeDotStamp stamp;
    for (const StampCase& c : kStampCases) {
        const QImage drawn = DrawMaxicode(c, nullptr, PaintedCanvas());
        ASSERT_TRUE(HasInk(drawn)) << c.name;
        EXPECT_EQ(DrawMaxicode(c, nullptr), drawn) << c.name;
        EXPECT_EQ(DrawMaxicode(c, &stamp), drawn) << c.name;
        EXPECT_EQ(DrawMaxicode(c, &stamp), drawn) << c.name;
    }
}

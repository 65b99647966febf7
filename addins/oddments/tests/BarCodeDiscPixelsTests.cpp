// The pixels kept for a disc of each size must be the ones the painter fills for an ellipse
// of that size wherever it lies: small, flat, empty and large boxes, corners given either way
// round, boxes hanging off the image's edges.
#include "addins/oddments/barcode/BarCodeDiscPixels.h"
#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

TEST(BarCodeDiscPixels, PaintWhatThePainterFills)
{
    std::vector<plat::Rect> boxes;
    for (int w = 0; w <= 13; ++w)
        for (int h = 0; h <= 13; ++h) {
            const int x = -4 + w * 23 + h % 3, y = -5 + h * 23 + w % 4;
            boxes.push_back((w + h) % 2 ? plat::Rect{x + w, y + h, x, y} : plat::Rect{x, y, x + w, y + h});
        }
    boxes.push_back({250, 250, 337, 321});
    boxes.push_back({300, 20, 420, 130});            // off the right edge
    QImage painted(330, 340, QImage::Format_ARGB32); // the painter's own fill
    QImage written(330, 340, QImage::Format_RGB32);
    painted.fill(Qt::white);
    written.fill(Qt::white);
    plat::Brush ink(0x3060A0);
    {
        auto dc = plat::DeviceContext::ForImage(&painted);
        CQorSelectObject<plat::Brush> brush(dc.get(), &ink);
        CQorSelectObject<plat::GdiObject> noPen(dc.get(), plat::NULL_PEN);
        for (const plat::Rect& box : boxes) dc->Ellipse(box);
    }
    {
        auto dc = plat::DeviceContext::ForImage(&written);
        for (const plat::Rect& box : boxes) {
            std::optional<plat::Region> pixels = DiscPixels(box);
            ASSERT_TRUE(pixels);
            dc->FillRgn(&*pixels, &ink);
        }
    }
    EXPECT_EQ(written, painted.convertToFormat(QImage::Format_RGB32));
}

TEST(BarCodeDiscPixels, HugeBoxesAreLeftToThePainter)
{
    EXPECT_FALSE(DiscPixels({0, 0, 2000, 40}));
    EXPECT_FALSE(DiscPixels({-2000000000, 0, 2000000000, 40}));
}

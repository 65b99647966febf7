// The pixels kept for hexagons must be the ones the painter fills when it fills all the
// hexagons in one call, whatever their shapes and fill mode; hexagons sharing pixels are
// left to the painter.
#include "addins/oddments/barcode/BarCodeHexagonPixels.h"
#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Hexagons of many sizes and slants, a few repeated, on a grid wide enough to keep them
// apart; a few hang off the image's edges.
std::vector<plat::Point> HexagonGrid()
{
    std::vector<plat::Point> corners;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const double radius = 1.2 + (row * 8 + column) % 11 * 1.37;
            const double cx = -6 + column * 36 + (row % 3) * 0.4, cy = -6 + row * 36 + (column % 4) * 0.3;
            for (int k = 0; k < 6; ++k) {
                const double angle = M_PI / 3 * k + M_PI / 6 + row * 0.05;
                corners.push_back({static_cast<int>(std::lround(cx + radius * std::cos(angle))),
                                   static_cast<int>(std::lround(cy + radius * 1.1 * std::sin(angle)))});
            }
        }
    return corners;
}

} // namespace

TEST(BarCodeHexagonPixels, PaintWhatThePainterFillsInOneCall)
{
    const std::vector<plat::Point> corners = HexagonGrid();
    const std::vector<int> counts(corners.size() / 6, 6);
    for (const int fillMode : {plat::ALTERNATE, plat::WINDING}) {
        QImage painted(240, 240, QImage::Format_ARGB32); // the painter's own fill
        QImage written(240, 240, QImage::Format_RGB32);
        painted.fill(Qt::white);
        written.fill(Qt::white);
        plat::Brush ink(0x3060A0);
        {
            auto dc = plat::DeviceContext::ForImage(&painted);
            dc->SetPolyFillMode(fillMode);
            CQorSelectObject<plat::Brush> brush(dc.get(), &ink);
            CQorSelectObject<plat::GdiObject> noPen(dc.get(), plat::NULL_PEN);
            dc->PolyPolygon(corners.data(), counts.data(), static_cast<int>(counts.size()));
        }
        std::optional<plat::Region> pixels = HexagonPixels(corners.data(), counts.size(), fillMode);
        ASSERT_TRUE(pixels) << fillMode;
        {
            auto dc = plat::DeviceContext::ForImage(&written);
            dc->FillRgn(&*pixels, &ink);
        }
        EXPECT_EQ(written, painted.convertToFormat(QImage::Format_RGB32)) << fillMode;
    }
}

TEST(BarCodeHexagonPixels, HexagonsSharingPixelsAreLeftToThePainter)
{
    std::vector<plat::Point> corners = {{10, 0}, {20, 5}, {20, 15}, {10, 20}, {0, 15}, {0, 5}};
    for (int k = 0; k < 6; ++k)
        corners.push_back({corners[static_cast<size_t>(k)].x + 3, corners[static_cast<size_t>(k)].y});
    EXPECT_FALSE(HexagonPixels(corners.data(), 2, plat::ALTERNATE));
    // Side by side they only touch, and the one region holds both.
    for (int k = 6; k < 12; ++k) corners[static_cast<size_t>(k)].x += 17;
    const std::optional<plat::Region> apart = HexagonPixels(corners.data(), 2, plat::ALTERNATE);
    ASSERT_TRUE(apart);
    EXPECT_TRUE(apart->PtInRegion(5, 10));
    EXPECT_TRUE(apart->PtInRegion(30, 10));
    EXPECT_FALSE(apart->PtInRegion(10, 25));
}

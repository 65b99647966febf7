// One-pixel lines take their start pixel and leave out their end pixel in every
// direction, so XOR feedback drawn twice restores the image and joined segments never
// paint a shared vertex twice.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace plat;
using namespace gditest;

namespace {

struct LineCase {
    const char* name;
    Point from;
    Point to;
};

// Every direction of a segment 8 pixels long, horizontal, vertical and diagonal.
const LineCase kLines[] = {
    {"left to right", {4, 10}, {12, 10}}, {"right to left", {12, 10}, {4, 10}}, {"top to bottom", {10, 4}, {10, 12}},
    {"bottom to top", {10, 12}, {10, 4}}, {"down right", {4, 4}, {12, 12}},     {"up left", {12, 12}, {4, 4}},
    {"down left", {12, 4}, {4, 12}},      {"up right", {4, 12}, {12, 4}},
};

int Sign(int v) { return (v > 0) - (v < 0); }

// The pixels of a line from `from` up to, but not including, `to` (horizontal, vertical
// or 45 degrees).
std::set<std::pair<int, int>> ExpectedPixels(const LineCase& line)
{
    const int dx = Sign(line.to.x - line.from.x);
    const int dy = Sign(line.to.y - line.from.y);
    const int length = std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y));
    std::set<std::pair<int, int>> pixels;
    for (int i = 0; i < length; ++i) pixels.insert({line.from.x + i * dx, line.from.y + i * dy});
    return pixels;
}

std::set<std::pair<int, int>> InkedPixels(const QImage& image)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != RGB(255, 255, 255)) pixels.insert({x, y});
    return pixels;
}

// A scene with some colour in it.
QImage Scene()
{
    QImage image(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 10, y * 9, (x * y) & 0xFF));
    return image;
}

class CosmeticLine : public ::testing::TestWithParam<int> {}; // the pen width

} // namespace

TEST_P(CosmeticLine, TakesTheStartPixelAndLeavesOutTheEndInEveryDirection)
{
    Pen pen(PS_SOLID, GetParam(), kBlack);
    for (const LineCase& line : kLines) {
        QImage image = WhiteImage(24, 24);
        auto dc = GdiContext::ForImage(&image);
        dc->SelectPen(&pen);
        dc->MoveTo(line.from.x, line.from.y);
        dc->LineTo(line.to.x, line.to.y);
        EXPECT_EQ(InkedPixels(image), ExpectedPixels(line)) << "LineTo " << line.name;

        image.fill(Qt::white);
        const Point points[2] = {line.from, line.to};
        dc->Polyline(points, 2);
        EXPECT_EQ(InkedPixels(image), ExpectedPixels(line)) << "Polyline " << line.name;
    }
}

TEST_P(CosmeticLine, XorDrawnTwiceRestoresTheImageInEveryDirection)
{
    Pen pen(PS_SOLID, GetParam(), RGB(0x5A, 0xC3, 0x3C));
    for (const LineCase& line : kLines) {
        QImage image = Scene();
        const QImage before = image.copy();
        auto dc = GdiContext::ForImage(&image);
        dc->SelectPen(&pen);
        dc->SetROP2(R2_XORPEN);
        dc->MoveTo(line.from.x, line.from.y);
        dc->LineTo(line.to.x, line.to.y);
        // Drawn once, exactly the line's pixels changed.
        std::set<std::pair<int, int>> changed;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != before.pixel(x, y)) changed.insert({x, y});
        EXPECT_EQ(changed, ExpectedPixels(line)) << line.name;
        // Drawn back the other way, the same pixels change back.
        dc->MoveTo(line.from.x, line.from.y);
        dc->LineTo(line.to.x, line.to.y);
        EXPECT_EQ(image, before) << line.name;
    }
}

TEST_P(CosmeticLine, XorPolylinePaintsEachVertexOnce)
{
    // A closed figure turning through every direction: drawn once in XOR over white, each
    // vertex must come out inked, not painted by two segments and so cancelled out.
    Pen pen(PS_SOLID, GetParam(), RGB(255, 255, 255));
    const Point points[] = {{4, 4}, {14, 4}, {18, 8}, {18, 16}, {10, 16}, {6, 12}, {4, 4}};
    QImage image = WhiteImage(24, 24);
    auto dc = GdiContext::ForImage(&image);
    dc->SelectPen(&pen);
    dc->SetROP2(R2_XORPEN);
    dc->Polyline(points, static_cast<int>(std::size(points)));
    for (const Point& p : points) EXPECT_EQ(PixelAt(image, p.x, p.y), kBlack) << p.x << "," << p.y;

    dc->MoveTo(points[0].x, points[0].y);
    dc->PolylineTo(points + 1, static_cast<int>(std::size(points)) - 1);
    EXPECT_TRUE(InkedPixels(image).empty()) << "the same figure again restores white";
}

TEST(StyledLine, PolylineCarriesItsPatternAcrossVertices)
{
    // Right, then up (against the major axis): the dots run on from pixel to pixel along
    // the whole polyline, 3 on and 3 off, instead of starting again at the corner.
    const Point points[] = {{2, 12}, {10, 12}, {10, 4}};
    std::vector<std::pair<int, int>> walk;
    for (int x = 2; x < 10; ++x) walk.push_back({x, 12});
    for (int y = 12; y > 4; --y) walk.push_back({10, y});
    std::set<std::pair<int, int>> expected;
    for (size_t i = 0; i < walk.size(); ++i)
        if (i % 6 < 3) expected.insert(walk[i]);

    Pen dotted(PS_DOT, 0, kBlack);
    QImage image = WhiteImage(24, 24);
    auto dc = GdiContext::ForImage(&image);
    dc->SelectPen(&dotted);
    dc->SetBkMode(TRANSPARENT);
    dc->Polyline(points, 3);
    EXPECT_EQ(InkedPixels(image), expected);
}

INSTANTIATE_TEST_SUITE_P(PenWidth, CosmeticLine, ::testing::Values(0, 1));

// Rectangles and straight lines written straight into image rows must come out exactly as
// the painter draws them: the same drawing goes to an image context (rows written in
// place where possible) and to a context over a painter on a copy of the image (always the
// painter), across mix modes, pens, brushes, clips and mappings.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <QPainter>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

namespace {

QImage MixedScene(QImage::Format format)
{
    QImage image(40, 30, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y * 3) & 0xFF));
    return image;
}

struct DrawSetup {
    int rop2;
    Pen pen;
    Brush brush;
    bool clip;
    bool clipRect;
    bool zoom;
};

void Prepare(GdiContext& dc, DrawSetup& setup)
{
    if (setup.zoom) SetZoom(dc, 1.5);
    if (setup.clip) {
        Region region(QRegion(3, 2, 20, 12) | QRegion(18, 10, 15, 15));
        dc.SelectClipRgn(&region);
    }
    if (setup.clipRect) dc.IntersectClipRect(4, 3, 27, 21);
    dc.SetROP2(setup.rop2);
    dc.SelectPen(&setup.pen);
    dc.SelectBrush(&setup.brush);
}

// Draws on an image context and on a painter context over the same scene; the pixels must agree.
void ExpectSameAsPainter(const std::function<void(GdiContext&)>& draw, DrawSetup& setup,
                         QImage::Format format = QImage::Format_RGB32)
{
    QImage inPlace = MixedScene(format);
    QImage painted = inPlace.copy();
    {
        auto dc = GdiContext::ForImage(&inPlace);
        Prepare(*dc, setup);
        draw(*dc);
    }
    {
        QPainter painter(&painted);
        auto dc = GdiContext::ForPainter(&painter);
        Prepare(*dc, setup);
        draw(*dc);
    }
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            ASSERT_EQ(inPlace.pixel(x, y), painted.pixel(x, y)) << "at " << x << "," << y;
}

std::vector<DrawSetup> DrawSetups()
{
    const int rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOT, R2_NOTCOPYPEN, R2_NOP, R2_BLACK, R2_WHITE, R2_MASKPEN};
    std::vector<DrawSetup> setups;
    for (int rop2 : rops)
        for (int pen = 0; pen < 4; ++pen)
            for (int brush = 0; brush < 3; ++brush)
                for (int variant = 0; variant < 4; ++variant) {
                    DrawSetup s{rop2,
                                Pen(PS_SOLID, 0, RGB(200, 30, 90)),
                                Brush(RGB(20, 160, 240)),
                                variant == 1,
                                variant == 2,
                                variant == 3};
                    if (pen == 1) s.pen.CreatePen(PS_NULL, 0, 0);
                    if (pen == 2) s.pen.CreatePen(PS_SOLID, 3, RGB(10, 200, 10));
                    if (pen == 3) s.pen.CreatePen(PS_DOT, 0, RGB(10, 10, 200));
                    if (brush == 1) s.brush.CreateNullBrush();
                    if (brush == 2) s.brush.CreateHatchBrush(HS_CROSS, RGB(250, 0, 0));
                    setups.push_back(std::move(s));
                }
    return setups;
}

std::string Describe(const DrawSetup& s)
{
    return "rop " + std::to_string(s.rop2) + " pen " + std::to_string(s.pen.GetLogPen().lopnStyle) + "/" +
           std::to_string(s.pen.GetLogPen().lopnWidth) + " brush " + std::to_string(s.brush.GetLogBrush().lbStyle) +
           (s.clip ? " clip" : "") + (s.clipRect ? " clip rectangle" : "") + (s.zoom ? " zoom" : "");
}

} // namespace

TEST(InPlace, RectanglesMatchThePainter)
{
    const Rect rects[] = {{2, 3, 20, 15},   {30, 25, 6, 9},  {5, 5, 6, 6},     {5, 5, 7, 7},
                          {8, 4, 10, 20},   {8, 4, 11, 6},   {22, 2, 25, 4},   {0, 0, 40, 30},
                          {-1, -1, 41, 31}, {-5, -4, 10, 9}, {32, 20, 50, 40}, {60, 60, 70, 70}};
    for (DrawSetup& setup : DrawSetups()) {
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPainter(
            [&](GdiContext& dc) {
                for (const Rect& r : rects) dc.Rectangle(r.left, r.top, r.right, r.bottom);
            },
            setup);
        ExpectSameAsPainter(
            [&](GdiContext& dc) {
                for (const Rect& r : rects) dc.RoundRect(r.left, r.top, r.right, r.bottom, 0, 0);
                dc.RoundRect(1, 1, 30, 20, 8, 6);
            },
            setup);
    }
}

TEST(InPlace, SolidFillsOfEveryWidthMatchThePainter)
{
    // Columns one to five pixels wide and rows longer than a page's margin, in white (whose
    // bytes are all equal) and in other colours, with and without a clip of two rectangles.
    const Rect rects[] = {{-5, 3, 190, 37}, {10, 2, 11, 30}, {20, 2, 22, 30}, {30, 2, 33, 30},
                          {40, 2, 44, 30},  {50, 2, 55, 30}, {60, 5, 130, 6}};
    for (const COLORREF colour : {RGB(255, 255, 255), RGB(0, 0, 0), RGB(17, 17, 17), RGB(200, 30, 90)}) {
        for (const bool clip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "colour " << colour << (clip ? " clipped" : ""));
            QImage inPlace(200, 40, QImage::Format_RGB32);
            inPlace.fill(qRgb(90, 120, 150));
            QImage painted = inPlace.copy();
            const Brush brush(colour);
            const auto draw = [&](GdiContext& dc) {
                if (clip) {
                    Region region(QRegion(0, 0, 25, 40) | QRegion(42, 4, 150, 20));
                    dc.SelectClipRgn(&region);
                }
                for (const Rect& r : rects) dc.FillRect(r, &brush);
            };
            draw(*GdiContext::ForImage(&inPlace));
            {
                QPainter painter(&painted);
                draw(*GdiContext::ForPainter(&painter));
            }
            EXPECT_TRUE(inPlace == painted);
        }
    }
}

TEST(InPlace, PremultipliedImagesMatchThePainter)
{
    for (DrawSetup& setup : DrawSetups()) {
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPainter(
            [](GdiContext& dc) {
                dc.Rectangle(2, 3, 20, 15);
                dc.MoveTo(1, 20);
                dc.LineTo(30, 20);
            },
            setup, QImage::Format_ARGB32_Premultiplied);
    }
}

TEST(InPlace, LinesMatchThePainter)
{
    const std::vector<std::vector<Point>> lines = {
        {{2, 4}, {30, 4}},                            // right
        {{30, 6}, {2, 6}},                            // left
        {{5, 1}, {5, 25}},                            // down
        {{7, 25}, {7, 1}},                            // up
        {{1, 1}, {20, 1}, {20, 20}, {3, 20}, {3, 2}}, // a frame
        {{4, 10}, {30, 10}, {10, 10}, {36, 10}},      // back over itself
        {{2, 2}, {2, 2}, {12, 2}},                    // a segment of no length
        {{3, 3}, {20, 17}},                           // slanted
        {{-10, 12}, {50, 12}},                        // across the whole image
        {{15, 22}, {16, 22}},
        {{16, 24}, {15, 24}},
        {{30, 22}, {30, 23}},
        {{32, 23}, {32, 22}}, // one pixel
    };
    for (DrawSetup& setup : DrawSetups()) {
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPainter(
            [&](GdiContext& dc) {
                for (const auto& line : lines) dc.Polyline(line.data(), static_cast<int>(line.size()));
            },
            setup);
        ExpectSameAsPainter(
            [&](GdiContext& dc) {
                for (const auto& line : lines) {
                    dc.MoveTo(line[0].x, line[0].y);
                    for (size_t i = 1; i < line.size(); ++i) dc.LineTo(line[i].x, line[i].y);
                }
            },
            setup);
    }
}

TEST(InPlace, RegionsMatchThePainter)
{
    const Region region(QRegion(2, 3, 18, 12) | QRegion(14, 9, 20, 19) | QRegion(-4, 20, 10, 20));
    for (DrawSetup& setup : DrawSetups()) {
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPainter(
            [&](GdiContext& dc) {
                dc.FillRgn(&region, &setup.brush);
                dc.FrameRect(Rect(4, 6, 30, 24), &setup.brush);
                dc.FrameRgn(&region, &setup.brush, 2, 1);
                dc.InvertRect(Rect(10, 1, 26, 8));
                dc.InvertRgn(&region);
            },
            setup);
    }
}

TEST(InPlace, BarredRegionsMatchThePainter)
{
    // Rows of narrow bars, as a stacked bar code is filled: bands of many rectangles, bars a
    // pixel wide and high, bars running off every edge of the image.
    QRegion bars;
    for (int row = 0; row < 4; ++row)
        for (int x = -3 + row; x < 44; x += 3 + row % 2)
            bars |= QRegion(x, row * 8 - 2, 1 + (x + row) % 3, row == 3 ? 1 : 7 + row);
    bars |= QRegion(-2, 25, 45, 8);
    const Region region(bars);
    for (DrawSetup& setup : DrawSetups()) {
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPainter(
            [&](GdiContext& dc) {
                dc.FillRgn(&region, &setup.brush);
                dc.InvertRgn(&region);
            },
            setup);
    }
}

TEST(InPlace, PixelsMatchThePainter)
{
    for (DrawSetup& setup : DrawSetups()) {
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPainter(
            [](GdiContext& dc) {
                for (int i = -2; i < 45; i += 3) dc.SetPixel(i, i * 2 / 3, RGB(i * 5, 255 - i, 77));
            },
            setup);
    }
}

TEST(InPlace, PixelLatticesMatchThePainter)
{
    // Columns and rows off the image on both sides, out of order and repeated.
    const std::vector<int> xs = {-7, 0, 3, 3, 9, 16, 14, 25, 30, 39, 40, 52};
    const std::vector<int> ys = {-3, 1, 5, 6, 12, 17, 23, 29, 30, 41};
    for (DrawSetup& setup : DrawSetups()) {
        SCOPED_TRACE(Describe(setup));
        ExpectSameAsPainter([&](GdiContext& dc) { dc.SetPixelLattice(xs, ys, RGB(30, 200, 90)); }, setup);
    }
}

TEST(InPlace, PixelLatticesEqualSinglePixelsUnderEveryMapping)
{
    // Shrunk (neighbours fall on one pixel), grown, flipped on either axis, moved off the image.
    const std::function<void(GdiContext&)> mappings[] = {
        [](GdiContext& dc) { SetZoom(dc, 0.37); },
        [](GdiContext& dc) { SetZoom(dc, 2.6); },
        [](GdiContext& dc) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(100, 100);
            dc.SetViewportExt(-130, 70);
            dc.SetViewportOrg(39, 2);
        },
        [](GdiContext& dc) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(100, -100);
            dc.SetViewportExt(100, 100);
            dc.SetViewportOrg(-5, 29);
        },
        [](GdiContext& dc) { dc.SetViewportOrg(-1000, 3); },
    };
    std::vector<int> xs;
    std::vector<int> ys;
    for (int i = -40; i < 90; i += 7) xs.push_back(i);
    for (int i = -60; i < 70; i += 5) ys.push_back(i);
    for (size_t m = 0; m < std::size(mappings); ++m) {
        SCOPED_TRACE(m);
        QImage lattice = MixedScene(QImage::Format_RGB32);
        QImage single = lattice.copy();
        QRect latticeDamage;
        QRect singleDamage;
        const auto draw = [&](QImage& image, QRect& damage, bool asLattice) {
            auto dc = GdiContext::ForImage(&image);
            dc->SetDamageCallback([&](const Rect& r) { damage |= QRect(r.left, r.top, r.Width(), r.Height()); });
            mappings[m](*dc);
            Region region(QRegion(3, 2, 20, 12) | QRegion(18, 10, 15, 15) | QRegion(0, 26, 40, 1));
            dc->SelectClipRgn(&region);
            if (asLattice) dc->SetPixelLattice(xs, ys, RGB(250, 10, 120));
            else
                for (const int y : ys)
                    for (const int x : xs) dc->SetPixel(x, y, RGB(250, 10, 120));
        };
        draw(lattice, latticeDamage, true);
        draw(single, singleDamage, false);
        EXPECT_EQ(lattice, single);
        EXPECT_EQ(latticeDamage, singleDamage);
    }
}

TEST(InPlace, XorRectanglesTwiceLeaveTheImage)
{
    for (const int rop2 : {R2_XORPEN, R2_NOT}) {
        QImage image = MixedScene(QImage::Format_RGB32);
        const QImage before = image.copy();
        auto dc = GdiContext::ForImage(&image);
        Pen pen(PS_SOLID, 0, RGB(128, 128, 128));
        Brush brush(RGB(255, 255, 255));
        dc->SelectPen(&pen);
        dc->SelectBrush(&brush);
        dc->SetROP2(rop2);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 8; ++i) dc->Rectangle(i * 4, i * 3, i * 4 + 6, i * 3 + 6);
        EXPECT_EQ(image, before) << rop2;
    }
}

TEST(InPlace, DamageCoversWhatWasWritten)
{
    QImage image = WhiteImage(40, 30);
    auto dc = GdiContext::ForImage(&image);
    QRect damage;
    dc->SetDamageCallback([&](const Rect& r) { damage |= QRect(r.left, r.top, r.Width(), r.Height()); });
    dc->Rectangle(5, 6, 15, 12);
    dc->MoveTo(20, 25);
    dc->LineTo(30, 25);
    EXPECT_TRUE(damage.contains(InkBox(image)))
        << damage.x() << "," << damage.y() << " " << damage.width() << "x" << damage.height();
}

namespace {

// A pen of the given cap (round, square or flat) and width, in the scene's line colour:
// cosmetic for round caps unless geometric is asked for, geometric with a mitre join else.
Pen CappedPen(UINT cap, int width, bool geometric)
{
    if (cap == PS_ENDCAP_ROUND && !geometric) return Pen(PS_SOLID, width, RGB(200, 30, 90));
    return Pen(PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER | static_cast<int>(cap), width,
               LogBrush{BS_SOLID, RGB(200, 30, 90), 0});
}

// How a wide line is clipped: not at all, to a band along it that leaves its ends out (as
// the table's cell lines are), to a band that takes in its end, or to a region.
enum class LineClip { None, Band, BandWithEnd, Region };

void DrawClippedLine(GdiContext& dc, Point from, Point to, int width, LineClip clip)
{
    dc.SaveDC();
    const Rect band = from.x == to.x ? Rect(from.x - width, from.y, from.x + width, to.y)
                                     : Rect(from.x, from.y - width, to.x, from.y + width);
    const Rect along = band.Normalized();
    if (clip == LineClip::Band) dc.IntersectClipRect(along.left, along.top, along.right, along.bottom);
    if (clip == LineClip::BandWithEnd)
        dc.IntersectClipRect(along.left - 4, along.top - 4, along.right + 4, along.bottom + 4);
    if (clip == LineClip::Region) {
        Region region(QRegion(3, 2, 20, 12) | QRegion(18, 10, 15, 15));
        dc.SelectClipRgn(&region);
    }
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    dc.RestoreDC(-1);
}

} // namespace

TEST(InPlace, WideLinesMatchThePainter)
{
    const std::pair<Point, Point> lines[] = {
        {{6, 8}, {30, 8}},   // right
        {{33, 15}, {9, 15}}, // left
        {{12, 4}, {12, 26}}, // down
        {{25, 27}, {25, 3}}, // up
        {{-10, 20}, {50, 20}},
        {{20, -8}, {20, 40}}, // across the whole image, caps off it
        {{30, 24}, {48, 24}}, // running off the image
        {{-500000000, 22}, {500000000, 22}},
        {{16, 500000000}, {16, -500000000}}, // far away
        {{5, 5}, {6, 5}},
        {{8, 9}, {8, 10}},    // one pixel long
        {{14, 14}, {14, 14}}, // no length
        {{4, 4}, {22, 19}},   // slanted
    };
    const int rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOT, R2_NOTCOPYPEN, R2_NOP, R2_WHITE, R2_MASKPEN};
    const LineClip clips[] = {LineClip::None, LineClip::Band, LineClip::BandWithEnd, LineClip::Region};
    const std::pair<UINT, bool> pens[] = {
        {PS_ENDCAP_ROUND, false}, {PS_ENDCAP_ROUND, true}, {PS_ENDCAP_SQUARE, true}, {PS_ENDCAP_FLAT, true}};
    for (const auto& [cap, geometric] : pens)
        for (const int width : {2, 3, 4, 5, 9, 12, 13})
            for (const int rop2 : rops)
                for (const LineClip clip : clips)
                    for (const bool zoom : {false, true}) {
                        DrawSetup setup{rop2, CappedPen(cap, width, geometric), Brush(RGB(20, 160, 240)), false, false,
                                        zoom};
                        SCOPED_TRACE(Describe(setup) + " cap " + std::to_string(cap) + (geometric ? " geometric" : "") +
                                     " clip " + std::to_string(static_cast<int>(clip)));
                        ExpectSameAsPainter(
                            [&](GdiContext& dc) {
                                for (const auto& [from, to] : lines) DrawClippedLine(dc, from, to, width, clip);
                            },
                            setup);
                    }
}

TEST(InPlace, RoundCapsMatchThePainterAnywhere)
{
    // The caps' pixels are taken once per width and direction and reused everywhere: they
    // must not depend on where the line lies, far from the origin included.
    QImage inPlace(2600, 1500, QImage::Format_RGB32);
    inPlace.fill(qRgb(90, 140, 30));
    QImage painted = inPlace.copy();
    const auto draw = [](GdiContext& dc) {
        dc.SetROP2(R2_XORPEN);
        for (const int width : {2, 3, 7, 13, 20}) {
            Pen pen(PS_SOLID, width, RGB(255, 255, 255));
            dc.SelectPen(&pen);
            for (int x = -3; x < 2600; x += 131 + width)
                for (int y = 5; y < 1500; y += 97 + width) {
                    const int length = 1 + (x + y) % 9;
                    const bool reversed = (x / 7 + y) % 2 != 0;
                    dc.MoveTo(x, y);
                    dc.LineTo(reversed ? x - length : x + length, y);
                    dc.MoveTo(x + 40, y);
                    dc.LineTo(x + 40, reversed ? y - length : y + length);
                }
        }
    };
    draw(*GdiContext::ForImage(&inPlace));
    {
        QPainter painter(&painted);
        draw(*GdiContext::ForPainter(&painter));
    }
    EXPECT_FALSE(inPlace.paintingActive());
    EXPECT_TRUE(inPlace == painted);
}

TEST(InPlace, BandedWideLinesAreWrittenInPlace)
{
    // A cell line of the table's feedback: round caps, exclusive-or, clipped to its band with
    // the pixels of its far end included; and the same line without a clip.
    for (const bool vertical : {false, true})
        for (const bool banded : {false, true}) {
            QImage image = MixedScene(QImage::Format_RGB32);
            auto dc = GdiContext::ForImage(&image);
            Pen pen(PS_SOLID, 13, RGB(255, 255, 255));
            dc->SelectPen(&pen);
            dc->SetROP2(R2_XORPEN);
            const Point from = vertical ? Point(14, 4) : Point(4, 14);
            const Point to = vertical ? Point(14, 26) : Point(36, 14);
            const Rect band = vertical ? Rect(1, 4, 28, 27) : Rect(4, 1, 37, 28);
            if (banded) dc->IntersectClipRect(band.left, band.top, band.right, band.bottom);
            dc->MoveTo(from.x, from.y);
            dc->LineTo(to.x, to.y);
            // The painter never started: the rows were written directly.
            EXPECT_FALSE(image.paintingActive()) << vertical << banded;
            EXPECT_EQ(PixelAt(image, 15, 15), PixelAt(MixedScene(QImage::Format_RGB32), 15, 15) ^ 0xFFFFFF);
        }
}

TEST(InPlace, WideFramesMatchThePainter)
{
    // Hollow frames of wide pens, as the form objects' borders are drawn when zoomed in: of
    // every size around the smallest written in place, on and partly off the image, with each
    // join, mix mode and clip.
    const Rect rects[] = {{4, 4, 30, 24},   {2, 3, 9, 9},     {6, 5, 20, 11},   {5, 7, 11, 27},
                          {3, 3, 37, 28},   {-9, -7, 25, 18}, {14, 10, 60, 50}, {-30, -30, 80, 70},
                          {-40, 2, -5, 20}, {10, 12, 10, 20}, {25, 20, 5, 4}};
    const UINT joins[] = {PS_JOIN_ROUND, PS_JOIN_MITER, PS_JOIN_BEVEL};
    const int rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOT, R2_NOP, R2_MASKPEN};
    for (const UINT join : joins)
        for (const int width : {2, 3, 4, 5, 8, 13})
            for (const int rop2 : rops)
                for (int variant = 0; variant < 4; ++variant) {
                    DrawSetup setup{
                        rop2,
                        Pen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | join), width, LogBrush{BS_SOLID, RGB(200, 30, 90), 0}),
                        Brush(),
                        variant == 1,
                        variant == 2,
                        variant == 3};
                    if (join == PS_JOIN_ROUND) setup.pen.CreatePen(PS_SOLID, width, RGB(200, 30, 90));
                    setup.brush.CreateNullBrush();
                    SCOPED_TRACE(Describe(setup) + " join " + std::to_string(join));
                    ExpectSameAsPainter(
                        [&](GdiContext& dc) {
                            for (const Rect& r : rects) {
                                dc.Rectangle(r.left, r.top, r.right, r.bottom);
                                dc.RoundRect(r.left + 1, r.top + 2, r.right + 1, r.bottom + 2, 0, 0);
                            }
                        },
                        setup);
                }
}

TEST(InPlace, WideFramesMatchThePainterAnywhere)
{
    // A pen's frame pixels are taken once and placed at every frame's edges: they must not
    // depend on where the frame lies or on its size, far from the origin included.
    QImage inPlace(2600, 1500, QImage::Format_RGB32);
    inPlace.fill(qRgb(90, 140, 30));
    QImage painted = inPlace.copy();
    const auto draw = [](GdiContext& dc) {
        Brush hollow;
        hollow.CreateNullBrush();
        dc.SelectBrush(&hollow);
        dc.SetROP2(R2_XORPEN);
        for (const int width : {2, 3, 6, 11, 20}) {
            Pen pen(PS_SOLID, width, RGB(255, 255, 255));
            dc.SelectPen(&pen);
            for (int x = -17; x < 2600; x += 173 + width)
                for (int y = -9; y < 1500; y += 119 + width) {
                    const int w = 2 * width + 3 + (x + 3 * y) % 150;
                    const int h = 2 * width + 3 + (5 * x + y) % 110;
                    dc.Rectangle(x, y, x + w, y + h);
                }
        }
    };
    draw(*GdiContext::ForImage(&inPlace));
    {
        QPainter painter(&painted);
        draw(*GdiContext::ForPainter(&painter));
    }
    EXPECT_FALSE(inPlace.paintingActive());
    EXPECT_TRUE(inPlace == painted);
}

TEST(InPlace, WideFramesAreWrittenInPlaceAndTwiceLeaveTheImage)
{
    const QImage scene = MixedScene(QImage::Format_RGB32);
    QImage image = scene;
    auto dc = GdiContext::ForImage(&image);
    Pen pen(PS_SOLID, 5, RGB(255, 255, 255));
    Brush hollow;
    hollow.CreateNullBrush();
    dc->SelectPen(&pen);
    dc->SelectBrush(&hollow);
    dc->SetROP2(R2_XORPEN);
    dc->Rectangle(4, 4, 36, 26);
    EXPECT_FALSE(image.paintingActive());
    EXPECT_EQ(PixelAt(image, 4, 15), PixelAt(scene, 4, 15) ^ 0xFFFFFF);
    EXPECT_EQ(PixelAt(image, 20, 15), PixelAt(scene, 20, 15));
    dc->Rectangle(4, 4, 36, 26);
    EXPECT_TRUE(image == scene);
}

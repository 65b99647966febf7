// The bars' region must paint the pixels the bars' own rectangle fills paint, whatever the
// mapping and clip, with bars that touch, overlap, stack in rows or round to nothing.
#include "addins/oddments/barcode/BarCodeBarPixels.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Bars of a linear symbol, stacked rows with a separator across both, bars touching
// side by side and one over another, an overlap, an empty and a turned-over bar.
std::vector<plat::Rect> SampleBars()
{
    std::vector<plat::Rect> bars;
    for (int i = 0; i < 12; ++i) bars.push_back({10 + i * 7, 10, 13 + i * 7 + i % 3, 70});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 9; ++i)
            bars.push_back({10 + i * 9 + row * 2, 80 + row * 20, 14 + i * 9 + row, 100 + row * 20});
    bars.push_back({8, 100, 100, 101}); // a separator between the rows
    bars.push_back({100, 10, 104, 40}); // touching the next on the right
    bars.push_back({104, 10, 107, 40});
    bars.push_back({100, 40, 107, 55}); // touching both from below
    bars.push_back({110, 10, 118, 50}); // overlapping the next
    bars.push_back({114, 30, 122, 60});
    bars.push_back({124, 20, 124, 60}); // empty
    bars.push_back({130, 60, 126, 20}); // corners given the other way round
    // Rows of bars one to three units wide, more corners than units they span: each
    // coordinate is converted once for all the corners on it.
    for (int row = 0; row < 6; ++row)
        for (int i = 0; i < 25; ++i)
            bars.push_back({10 + i * 4 + row % 2, 122 + row * 6, 11 + i * 4 + i % 3, 127 + row * 6});
    return bars;
}

struct Mapping {
    const char* name;
    std::function<void(plat::DeviceContext&)> apply;
};

std::vector<Mapping> Mappings()
{
    return {
        {"plain", [](plat::DeviceContext&) {}},
        {"scrolled", [](plat::DeviceContext& dc) { dc.SetViewportOrg(-7, 13); }},
        {"zoomed by 1.37",
         [](plat::DeviceContext& dc) {
             dc.SetMapMode(plat::MM_ANISOTROPIC);
             dc.SetWindowExt(1000, 1000);
             dc.SetViewportExt(1370, 1370);
         }},
        {"shrunk unevenly",
         [](plat::DeviceContext& dc) {
             dc.SetMapMode(plat::MM_ANISOTROPIC);
             dc.SetWindowExt(1000, 1000);
             dc.SetViewportExt(430, 610);
             dc.SetViewportOrg(3, 5);
         }},
        {"y up",
         [](plat::DeviceContext& dc) {
             dc.SetMapMode(plat::MM_ANISOTROPIC);
             dc.SetWindowExt(1000, 1000);
             dc.SetViewportExt(1500, -1500);
             dc.SetViewportOrg(0, 220);
         }},
        {"window moved at one to one",
         [](plat::DeviceContext& dc) {
             dc.SetMapMode(plat::MM_ANISOTROPIC);
             dc.SetWindowExt(250, 250);
             dc.SetViewportExt(250, 250);
             dc.SetWindowOrg(30, -20);
             dc.SetViewportOrg(5, 7);
         }},
        {"one to one across only",
         [](plat::DeviceContext& dc) {
             dc.SetMapMode(plat::MM_ANISOTROPIC);
             dc.SetWindowExt(1000, 1000);
             dc.SetViewportExt(1000, 1001);
         }},
        {"clipped",
         [](plat::DeviceContext& dc) {
             plat::Region clip;
             clip.CreateEllipticRgn(20, 15, 120, 110);
             dc.SelectClipRgn(&clip);
         }},
    };
}

QImage FilledOneByOne(const Mapping& mapping, const std::vector<plat::Rect>& bars, plat::Brush* ink)
{
    QImage image(220, 230, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&image);
    mapping.apply(*dc);
    for (const plat::Rect& bar : bars) dc->FillRect(bar, ink);
    return image;
}

} // namespace

TEST(BarCodeBarPixels, PaintWhatTheBarsOwnFillsPaint)
{
    const std::vector<Mapping> mappings = Mappings();
    const std::vector<plat::Rect> bars = SampleBars();
    for (const Mapping& mapping : mappings) {
        QImage filled(220, 230, QImage::Format_RGB32), region(220, 230, QImage::Format_RGB32);
        filled.fill(Qt::white);
        region.fill(Qt::white);
        plat::Brush ink(0x204080);
        {
            auto dc = plat::DeviceContext::ForImage(&filled);
            mapping.apply(*dc);
            for (const plat::Rect& bar : bars) dc->FillRect(bar, &ink);
        }
        {
            auto dc = plat::DeviceContext::ForImage(&region);
            mapping.apply(*dc);
            ASSERT_TRUE(FillsImageInPlace(*dc)) << mapping.name;
            plat::Region pixels = BarPixels(*dc, bars);
            dc->FillRgn(&pixels, &ink);
        }
        EXPECT_EQ(region, filled) << mapping.name;
        QImage blank(filled.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(filled, blank) << mapping.name;
    }
    QImage plain(10, 10, QImage::Format_RGB32);
    auto dc = plat::DeviceContext::ForImage(&plain);
    EXPECT_TRUE(BarPixels(*dc, {}).IsEmpty());
    dc->SetROP2(plat::R2_XORPEN); // region fills would mix, rectangle fills copy
    EXPECT_FALSE(FillsImageInPlace(*dc));
}

// Points convert as the context converts them one by one, at one to one and near it,
// with origins that carry points past the ends of an int.
TEST(BarCodeBarPixels, DevicePointsConvertAsTheContextDoes)
{
    const std::vector<plat::Point> points{
        {0, 0}, {-3, 17}, {2147483600, -2147483600}, {-2147483647, 2147483647}, {5, 5}};
    struct Case {
        const char* name;
        plat::Size windowExt, viewportExt;
        plat::Point windowOrg, viewportOrg;
    };
    const Case cases[] = {
        {"one to one", {7, 7}, {7, 7}, {-100, 40}, {90, -60}},
        {"one to one, y up", {7, -7}, {7, -7}, {3, 4}, {5, 6}},
        {"past the ends", {1, 1}, {1, 1}, {-2000, 2000}, {2000, -2000}},
        {"just off one to one", {100000, 100000}, {100001, 100000}, {-100, 40}, {90, -60}},
    };
    for (const Case& c : cases) {
        QImage image(4, 4, QImage::Format_RGB32);
        auto dc = plat::DeviceContext::ForImage(&image);
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(c.windowExt.cx, c.windowExt.cy);
        dc->SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
        dc->SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
        dc->SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
        std::vector<plat::Point> converted = points, expected = points;
        DevicePoints(*dc, converted);
        for (plat::Point& p : expected) dc->LPtoDP(&p);
        EXPECT_EQ(converted, expected) << c.name;
    }
}

// The kept region follows the mapping (scrolled, zoomed, clipped, back again) and the
// symbol's place, each draw painting what the bars' own fills paint there.
TEST(BarCodeBarPixels, AKeptRegionFollowsTheMappingAndThePlace)
{
    const std::vector<Mapping> mappings = Mappings();
    const std::vector<plat::Rect> bars = SampleBars();
    std::vector<plat::Rect> moved = bars;
    for (plat::Rect& bar : moved) bar = {bar.left + 9, bar.top + 4, bar.right + 9, bar.bottom + 4};
    BarCodeBarStamp stamp;
    plat::Brush ink(0x000000);
    for (int round = 0; round < 2; ++round)
        for (const Mapping& mapping : mappings)
            for (const bool atMoved : {false, true, true}) {
                const std::vector<plat::Rect>& drawn = atMoved ? moved : bars;
                QImage image(220, 230, QImage::Format_RGB32);
                image.fill(Qt::white);
                {
                    auto dc = plat::DeviceContext::ForImage(&image);
                    mapping.apply(*dc);
                    const BarCodeBarStamp::Place place{atMoved ? 9 : 0, atMoved ? 4 : 0, 0, 0, 0, 1, 1};
                    dc->FillRgn(&stamp.PixelsFor(*dc, place, [&] { return drawn; }), &ink);
                }
                EXPECT_EQ(image, FilledOneByOne(mapping, drawn, &ink))
                    << mapping.name << " " << atMoved << " " << round;
            }
}

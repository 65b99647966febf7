/*
 * Checks the arithmetic between document units, display units and pixels without a window. A
 * ZoomMapping works on the FormDocumentState it is built with: it reads unit and paper size there
 * and stores fit mode and rounded zoom there. SetZoom takes the client size and the base
 * resolution and derives the scale, the page size in pixels and the page origin, which the
 * coordinate calls then use. Until a SetZoom succeeds there is no scale.
 */
#include "document/FormDocumentState.h"
#include "document/ZoomMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Axis = ZoomMapping::Axis;

// 96 pixels per inch, as the offscreen screen reports.
constexpr int kLogPixels = 96;

// A Letter page (10795 x 13970 units) in inches.
struct LetterDocument {
    // The state must stay declared before zoom, since members are initialised in that order and
    // zoom is built from it. Locale 1033 starts in inches, 1031 in centimetres.
    FormDocumentState state{1033};
    ZoomMapping zoom{state};
    // Computed on each call, because the result depends on the unit in force.
    double Base() const { return zoom.BaseResolution(kLogPixels); }
};

TEST(UnitsConversion, DisplayValuesOfBothUnits)
{
    FormDocumentState state(1031);
    ZoomMapping zoom(state);
    EXPECT_DOUBLE_EQ(zoom.ToDisplayUnits(500, 3), 1.0);
    EXPECT_EQ(zoom.FromDisplayUnits(1.0), 500);
    // The second argument is the number of decimals: 0.0013 cm x 500 = 0.65 units.
    EXPECT_DOUBLE_EQ(zoom.FromDisplayUnits(0.0013, 2), 0.65);

    zoom.SetUnit(1);
    EXPECT_EQ(state.unit, 1);
    // 500 / 1270 = 0.3937, rounded to three decimals.
    EXPECT_DOUBLE_EQ(zoom.ToDisplayUnits(500, 3), 0.394);
    EXPECT_EQ(zoom.FromDisplayUnits(1.0), 1270);
    // Half away from zero on both sides.
    EXPECT_DOUBLE_EQ(zoom.ToDisplayUnits(-500, 3), -0.394);
}

TEST(UnitsConversion, UnknownUnitKeepsTheFactorAndOddDecimalsStayFinite)
{
    FormDocumentState state(1033);
    ZoomMapping zoom(state);
    zoom.SetUnit(0);
    zoom.SetUnit(7);
    // The unknown unit is stored, yet conversions go on with the centimetre factor set just
    // before.
    EXPECT_EQ(state.unit, 7);
    EXPECT_DOUBLE_EQ(zoom.UnitFactor(), ZoomMapping::kCentimetreFactor);
    // A negative number of decimals rounds to a whole number: 1234 / 500 = 2.468 becomes 2.
    EXPECT_DOUBLE_EQ(zoom.ToDisplayUnits(1234, -3), 2.0);
    // Ten to the power of 32000 is beyond a double, so a plain multiply and divide would not give
    // a finite result.
    EXPECT_TRUE(std::isfinite(zoom.ToDisplayUnits(1234, 32000)));
    // Too large a value stops at the largest 32-bit integer, where a bare cast would be undefined.
    EXPECT_EQ(zoom.FromDisplayUnits(1e300), std::numeric_limits<int32_t>::max());
}

TEST(UnitsConversion, UnitLoadedFromAFileUsesItsOwnFactor)
{
    FormDocumentState state(1031);
    ZoomMapping zoom(state);
    state.unit = 1; // as a reader sets it, without SetUnit
    // The factor has to follow state.unit at the time of the conversion. With the centimetre
    // factor of locale 1031 the result would be 2.54.
    EXPECT_DOUBLE_EQ(zoom.ToDisplayUnits(1270, 2), 1.0);
}

TEST(ZoomMappingBase, BaseResolutionIsAbout1270UnitsPerInch)
{
    LetterDocument doc;
    // The base is about 13.229 units per pixel. In inches it is only held to 1e-3, in centimetres
    // to 1e-9.
    EXPECT_NEAR(doc.Base(), 1270.0 / kLogPixels, 1e-3);
    doc.zoom.SetUnit(0);
    EXPECT_NEAR(doc.Base(), 1270.0 / kLogPixels, 1e-9);
    // Without a screen the dividend is 1.
    EXPECT_DOUBLE_EQ(doc.zoom.BaseResolution(0), 1.0 / ZoomMapping::kCentimetreFactor);
}

TEST(ZoomMappingFit, WholePageFitsAndCentresThePage)
{
    LetterDocument doc;
    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitWholePage, 1.0, {800, 600}, doc.Base()));
    // The page is taller than the view: its height with margins fills the height.
    const double u = (13970.0 + 600) / 600;
    // The 600 added to the height is a margin of 300 units on both sides. Height needs 14570 / 600
    // = 24.28 units per pixel and width only 11395 / 800 = 14.24; the larger one wins, so that
    // both fit.
    EXPECT_DOUBLE_EQ(doc.zoom.UnitsPerPixel(), u);
    const plat::Size pixels = doc.zoom.PagePixelSize();
    EXPECT_EQ(pixels.cx, std::lround(10795 / u));
    EXPECT_EQ(pixels.cy, std::lround(13970 / u));
    EXPECT_EQ(doc.zoom.PageOrigin().x, (800 - pixels.cx) / 2);
    EXPECT_EQ(doc.zoom.PageOrigin().y, (600 - pixels.cy) / 2);
    EXPECT_EQ(doc.state.zoomFitMode, ZoomMapping::FitWholePage);
    // The stored value is the zoom relative to the base, 13.229 / 24.28 = 0.54.
    EXPECT_DOUBLE_EQ(doc.state.zoom, std::round(doc.Base() / u * 100) / 100);
}

TEST(ZoomMappingFit, FitModesCapTheZoomAtEightButCustomDoesNot)
{
    LetterDocument doc;
    // A huge view would need more than 8x to fit the page width.
    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitPageWidth, 1.0, {100000, 100000}, doc.Base()));
    // Fitting the width would take 11395 / 100000 = 0.114 units per pixel, a zoom of about 116.
    EXPECT_DOUBLE_EQ(doc.state.zoom, 8.0);
    EXPECT_DOUBLE_EQ(doc.zoom.UnitsPerPixel(), doc.Base() / 8.0);
    const int32_t margin = std::lround(300 / doc.zoom.UnitsPerPixel());
    // At the cap the page is much narrower than the view, but the origin stays at the margin and
    // the page is not centred.
    EXPECT_EQ(doc.zoom.PageOrigin(), plat::Point(margin, margin));

    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitCustom, 12.0, {100, 100}, doc.Base()));
    EXPECT_DOUBLE_EQ(doc.state.zoom, 12.0);
    EXPECT_DOUBLE_EQ(doc.zoom.UnitsPerPixel(), doc.Base() / 12.0);
}

TEST(ZoomMappingFit, CustomZoomCentresANarrowPageAndKeepsTheMarginOfAWideOne)
{
    LetterDocument doc;
    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitCustom, 0.5, {2000, 300}, doc.Base()));
    const plat::Size pixels = doc.zoom.PagePixelSize();
    const int32_t margin = std::lround(300 / doc.zoom.UnitsPerPixel());
    // At 0.5 the margin is 11 pixels and the page 408 wide, so x is 11 + (2000 - 22 - 408) / 2 =
    // 796. The page is 528 pixels high in a view of 300, so y keeps the bare margin.
    EXPECT_EQ(doc.zoom.PageOrigin().x, margin + (2000 - 2 * margin - pixels.cx) / 2);
    EXPECT_EQ(doc.zoom.PageOrigin().y, margin);
}

TEST(ZoomMappingFit, StoredZoomKeepsTwoDecimals)
{
    LetterDocument doc;
    for (int width : {317, 641, 999, 1283}) {
        ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitPageWidth, 1.0, {width, 500}, doc.Base()));
        EXPECT_DOUBLE_EQ(doc.state.zoom * 100, std::round(doc.state.zoom * 100)) << width;
    }
    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitCustom, 1.23456, {500, 500}, doc.Base()));
    EXPECT_DOUBLE_EQ(doc.state.zoom, 1.23);
    // The scale uses the zoom as given, and only the stored copy is rounded. A scale worked out
    // again from state.zoom would differ slightly.
    EXPECT_DOUBLE_EQ(doc.zoom.UnitsPerPixel(), doc.Base() / 1.23456);
}

TEST(ZoomMappingFit, RefusedInputsStoreOnlyTheFitMode)
{
    LetterDocument doc;
    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitCustom, 1.0, {500, 500}, doc.Base()));
    const double scale = doc.zoom.UnitsPerPixel();
    struct Case {
        int16_t fitMode;
        double zoom;
        plat::Size client;
    } cases[] = {
        {ZoomMapping::FitWholePage, 1.0, {0, 500}},         {ZoomMapping::FitPageWidth, 1.0, {500, -3}},
        {ZoomMapping::FitCustom, 0.0, {500, 500}},          {ZoomMapping::FitCustom, -2.0, {500, 500}},
        {ZoomMapping::FitCustom, std::nan(""), {500, 500}},
    };
    for (const Case& c : cases) {
        // A value that no case uses, so the check below proves that the mode is stored even though
        // the call is refused.
        doc.state.zoomFitMode = 9;
        EXPECT_FALSE(doc.zoom.SetZoom(c.fitMode, c.zoom, c.client, doc.Base()));
        EXPECT_EQ(doc.state.zoomFitMode, c.fitMode);
        EXPECT_DOUBLE_EQ(doc.state.zoom, 1.0);
        EXPECT_DOUBLE_EQ(doc.zoom.UnitsPerPixel(), scale);
    }
    // An unknown fit mode is stored and changes nothing else.
    EXPECT_TRUE(doc.zoom.SetZoom(5, 3.0, {500, 500}, doc.Base()));
    EXPECT_EQ(doc.state.zoomFitMode, 5);
    EXPECT_DOUBLE_EQ(doc.zoom.UnitsPerPixel(), scale);
}

TEST(ZoomMappingFit, PageOfNoSizeIsRefused)
{
    LetterDocument doc;
    // With the 600 units of margins the width comes to exactly 0, which would make the scale 0.
    doc.state.paperWidth = -600;
    EXPECT_FALSE(doc.zoom.SetZoom(ZoomMapping::FitPageWidth, 1.0, {500, 500}, doc.Base()));
    EXPECT_DOUBLE_EQ(doc.zoom.UnitsPerPixel(), 0);
}

TEST(ZoomMappingZoomAt, ZoomStaysWithinItsLimits)
{
    LetterDocument doc;
    // The product is limited to 0.1 to 8 and rounded to two decimals; no value means that the zoom
    // would not change. So 4 x 4 = 16 gives 8, 1 x 1.004 rounds back to 1 and gives nothing, and a
    // stored 12 comes down to 8 even with factor 1.
    struct Case {
        double zoom;
        double factor;
        std::optional<double> expected;
    } cases[] = {
        {1.0, 2.0, 2.0},
        {1.0, 0.05, 0.1},
        {1.0, 0.1, 0.1},
        {0.1, 0.5, std::nullopt},
        {4.0, 4.0, 8.0},
        {8.0, 1.5, std::nullopt},
        {1.0, -1.0, 0.1},
        {1.0, 1.004, std::nullopt},
        {1.0, std::nan(""), std::nullopt},
        {12.0, 1.0, 8.0},
        {1.0, std::numeric_limits<double>::infinity(), 8.0},
    };
    for (const Case& c : cases) {
        doc.state.zoom = c.zoom;
        EXPECT_EQ(doc.zoom.ZoomAfter(c.factor), c.expected) << c.zoom << " x " << c.factor;
    }
}

TEST(ZoomMappingCoordinates, ClientAndDocumentRoundTripInsideThePage)
{
    LetterDocument doc;
    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitCustom, 1.0, {700, 500}, doc.Base()));
    const plat::Point origin = doc.zoom.PageOrigin();
    const plat::Size pixels = doc.zoom.PagePixelSize();
    // One pixel covers about 13 units at this zoom, so each pixel of the page must come back as
    // itself. Scrolling by 37 moves the page that far to the left.
    for (const int32_t scroll : {0, 37}) {
        for (int32_t x = origin.x - scroll; x < origin.x - scroll + pixels.cx; ++x) {
            const int32_t doc_x = doc.zoom.ClientToDoc(Axis::X, x, scroll);
            ASSERT_EQ(doc.zoom.DocToClient(Axis::X, doc_x, scroll), x) << x;
        }
    }
    EXPECT_EQ(doc.zoom.ClientToDoc(Axis::Y, origin.y, 0), 0);
    EXPECT_EQ(doc.zoom.DocToClient(Axis::Y, 0, 10), origin.y - 10);
}

TEST(ZoomMappingCoordinates, NoScaleBeforeTheFirstZoom)
{
    LetterDocument doc;
    // The two directions differ without a scale: document to client has no value, client to
    // document gives 0.
    EXPECT_EQ(doc.zoom.DocToClient(Axis::X, 100, 0), std::nullopt);
    EXPECT_EQ(doc.zoom.ZoomViewportExtent(), std::nullopt);
    EXPECT_EQ(doc.zoom.ClientToDoc(Axis::X, 100, 0), 0);
}

TEST(ZoomMappingCoordinates, PageRectAndCentringFollowTheScroll)
{
    LetterDocument doc;
    ASSERT_TRUE(doc.zoom.SetZoom(ZoomMapping::FitCustom, 1.0, {300, 300}, doc.Base()));
    const plat::Point origin = doc.zoom.PageOrigin();
    const plat::Size pixels = doc.zoom.PagePixelSize();
    EXPECT_EQ(doc.zoom.PageRect({5, 7}),
              plat::Rect(origin.x - 6, origin.y - 8, origin.x - 5 + pixels.cx + 1, origin.y - 7 + pixels.cy + 1));
    const double u = doc.zoom.UnitsPerPixel();
    // 1000 units are 75 whole pixels here. Adding the origin and taking off half of the 300-pixel
    // view gives the scroll position.
    EXPECT_EQ(doc.zoom.ScrollPositionCentredOn(Axis::X, 1000.0, 300),
              static_cast<int32_t>(std::trunc(1000.0 / u)) + origin.x - 150);
    EXPECT_EQ(doc.zoom.ZoomViewportExtent(), std::lround(32767 / u));
}

} // namespace

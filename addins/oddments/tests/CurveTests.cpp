// The curve: its spline against an independent evaluation, the curve in Shapewell's
// external object (creation, storage, drawing, hitting, shadow) and its style page.
#include "addins/oddments/tests/LineKindsTestSupport.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/CCurveKind.h"
#include "addins/oddments/lines/CurveSpline.h"
#include "addins/oddments/pages/CArchLinePropPage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "objects/api/IExportObjData.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/PropertySheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include <cmath>
#include <cstring>

namespace {

// Tests the curve at two levels. The spline tests call CurvePoints directly with literal controls
// and compare counts and coordinates, one of them against a separate Bézier evaluation. The form
// tests create a curve inside a host object on a form document and then store, load, export, hit
// and draw it through its interface. The last tests use curves without a host, one of them to
// drive the style page through a modal hook that plays the user. Point counts throughout rest on
// 20 steps for each span between neighbouring controls.
struct Span {
    double x[4];
    double y[4];
};

// The Bézier point of a span at t, from the Bernstein polynomials themselves.
plat::Point Bernstein(const Span& s, double t)
{
    const double c = 1 - t;
    const double w[4] = {c * c * c, 3 * t * c * c, 3 * t * t * c, t * t * t};
    double x = 0, y = 0;
    for (int i = 0; i < 4; ++i) {
        x += w[i] * s.x[i];
        y += w[i] * s.y[i];
    }
    // The cast drops the fraction, so this point can differ by one unit from another way of
    // rounding; the comparison below therefore allows a distance of 1.
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// Four controls make three spans, so an open curve through them has 3 * 20 + 1 = 61 points.
const std::vector<plat::Point> kControls{{0, 0}, {1000, 600}, {2000, -400}, {3100, 200}};

} // namespace

// Two spans of 20 steps plus the start point give 41, and index 20 is the joint between the spans.
// Type 0 meets the middle control there; type 1 is only pulled towards it and stays below y =
// 1000. Two controls are too few for a spline and give an empty list.
TEST(CurveSpline, ThreePointsGive41PointsAndTheTypesPassThroughOrAlong)
{
    const std::vector<plat::Point> three{{0, 0}, {1000, 1000}, {2000, 0}};
    const auto through = CurvePoints(three, 0, false);
    ASSERT_EQ(through.size(), 41u);
    EXPECT_EQ(through[20], three[1]);
    EXPECT_EQ(through[40], three[2]);
    const auto along = CurvePoints(three, 1, false);
    ASSERT_EQ(along.size(), 41u);
    EXPECT_EQ(along[0], three[0]);
    EXPECT_EQ(along[40], three[2]);
    EXPECT_LT(along[20].y, 1000);
    EXPECT_TRUE(CurvePoints({{0, 0}, {5, 5}}, 0, false).empty());
}

TEST(CurveSpline, SpansAgreeWithAnIndependentBernsteinEvaluation)
{
    // Type 0's middle span from Q1 to Q2: tangents from the neighbours (Catmull-Rom).
    const auto& q = kControls;
    // Each inner Bézier point lies a sixth of the distance between the neighbouring controls away
    // from its end. In x that gives 1000 + 2000 / 6 = 1333.3 and 2000 - 2100 / 6 = 1650.
    const Span middle{
        {double(q[1].x), q[1].x + (q[2].x - q[0].x) / 6.0, q[2].x - (q[3].x - q[1].x) / 6.0, double(q[2].x)},
        {double(q[1].y), q[1].y + (q[2].y - q[0].y) / 6.0, q[2].y - (q[3].y - q[1].y) / 6.0, double(q[2].y)}};
    const auto out = CurvePoints(q, 0, false);
    ASSERT_EQ(out.size(), 61u);
    // The middle span starts at out[20], so k = 1 to 20 checks out[21] to out[40], the last being
    // Q2 itself.
    for (int k = 1; k <= 20; ++k) {
        const plat::Point expected = Bernstein(middle, k / 20.0);
        EXPECT_NEAR(out[20 + k].x, expected.x, 1) << k;
        EXPECT_NEAR(out[20 + k].y, expected.y, 1) << k;
    }
}

TEST(CurveSpline, ClosedCurvesBlendTheirSeam)
{
    const size_t n = kControls.size();
    // A closed curve is passed with its first two controls repeated at the end. Four controls thus
    // become six, yet type 0 returns 20 * 4 + 1 points, starting and ending on the first control.
    std::vector<plat::Point> closed = kControls;
    closed.push_back(kControls[0]);
    closed.push_back(kControls[1]);
    const auto through = CurvePoints(closed, 0, true);
    ASSERT_EQ(through.size(), 20 * n + 1);
    EXPECT_EQ(through.back(), kControls[0]);
    EXPECT_EQ(through[0], kControls[0]);
    const auto unblended = CurvePoints(closed, 1, false);
    const auto along = CurvePoints(closed, 1, true);
    ASSERT_EQ(along.size(), 20 * n - 4);
    // The blended list begins with a point from the tail of the open curve, counted from its end,
    // so a change in the step count or the blending shows up here.
    EXPECT_EQ(along[0], unblended[unblended.size() - 26]);
    // Negative coordinates are truncated towards zero.
    const auto negative = CurvePoints({{-1001, -1001}, {-3, -3}, {1001, -1001}}, 1, false);
    // At the joint the controls weigh 1, 4 and 1 sixths: (-1001 - 12 - 1001) / 6 = -335.67.
    // Rounding down would give -336 instead.
    EXPECT_EQ(negative[20].y, -335); // -335.67
}

namespace {

class CurveInForm : public ::testing::Test {
protected:
    LineHost<IArchLineAddIn> NewCurve(const plat::Rect& area)
    {
        return NewLineHost<IArchLineAddIn>(document.Get(), IID_IArchLineAddIn, {area.left, area.top},
                                           {area.right, area.bottom});
    }
    // Reads the controls back through the handles, in index order, so that the tests see the
    // geometry as a caller of the interface does.
    std::vector<plat::Point> ControlsOf(IArchLineAddIn* curve)
    {
        std::vector<plat::Point> out;
        for (LONG i = 0; i < curve->GetHandleCount(); ++i) {
            LONG id = 0, x = 0, y = 0, reserved = 0;
            curve->GetHandle(i, &id, &x, &y, &reserved);
            out.push_back({x, y});
        }
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the folder is set up before the
    // document and outlives it.
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

} // namespace

TEST_F(CurveInForm, ARectangleGivesAnArchThatStoresAndLoadsExactly)
{
    auto host = NewCurve({100, 100, 2100, 1100});
    ASSERT_NE(host.addIn, nullptr);
    // The arch runs from the top left corner over the middle of the bottom edge, (100 + 2100) / 2
    // = 1100, to the top right corner.
    EXPECT_EQ(ControlsOf(host.addIn), (std::vector<plat::Point>{{100, 100}, {1100, 1100}, {2100, 100}}));
    CurveStyle style;
    host.addIn->GetCurveStyle(&style);
    style.closed = 1;
    style.curveType = 1;
    style.fillBackground = 0x00FFFF;
    host.addIn->SetCurveStyle(&style);
    const std::vector<uint8_t> bytes = StoredBytes(host.addIn);
    ASSERT_EQ(bytes.size(), 4u + 36 + 4 + 24 + 32);
    // The second curve starts from another rectangle and its initial style, so equal style and
    // bytes after loading must come from the record.
    auto loaded = NewCurve({0, 0, 10, 10});
    ASSERT_EQ(LoadBytes(loaded.addIn, bytes), S_OK);
    CurveStyle restored;
    loaded.addIn->GetCurveStyle(&restored);
    EXPECT_EQ(std::memcmp(&restored, &style, sizeof style), 0);
    EXPECT_EQ(StoredBytes(loaded.addIn), bytes);

    // Exported as drawn: the closed curve's polyline back to its start, with its fill.
    auto data = plat::ComPtr<RecordingExportData>::Attach(new RecordingExportData);
    // The 300 shifts the exported points in y only: below, the y values are expected 300 higher
    // and x unchanged.
    EXPECT_EQ(loaded.addIn->FillExportData(data.Get(), 0, 300, 0), S_OK);
    EXPECT_EQ(data->values[DISPID_EOD_ADDINSOBJECTID], 10);
    const std::vector<plat::Point> drawn = CCurveKind::DrawnPoints(style, ControlsOf(loaded.addIn));
    ASSERT_FALSE(drawn.empty());
    const int32_t count = data->values[DISPID_EOD_POLYPOINTCOUNT];
    // Closing the polyline may add a point, so the count is only bounded from below, and the last
    // index must hold the first drawn point again.
    ASSERT_GE(count, static_cast<int32_t>(drawn.size()));
    EXPECT_EQ((data->indexed[{DISPID_EOD_POLYPOINTY, 1}]), drawn[1].y + 300);
    EXPECT_EQ((data->indexed[{DISPID_EOD_POLYPOINTX, count - 1}]), drawn.front().x);
    EXPECT_EQ((data->indexed[{DISPID_EOD_POLYPOINTY, count - 1}]), drawn.front().y + 300);
    EXPECT_EQ(data->values[DISPID_EOD_RECTBACKGROUNDCOLOR], 0x00FFFF);
    EXPECT_EQ(loaded.addIn->InitFromObject(host.object.Get()), E_FAIL);
}

TEST_F(CurveInForm, TwoPointsAreAStraightSegmentAndAHiddenLineDrawsNothing)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 20);
    // The block holds the number of points and then x and y of each, five 32-bit integers in 20
    // bytes: a level line from (40, 150) to (360, 150).
    const int32_t two[5] = {2, 40, 150, 360, 150};
    std::memcpy(plat::GlobalLock(block), two, sizeof two);
    plat::GlobalUnlock(block);
    auto host = NewLineHost<IArchLineAddIn>(document.Get(), IID_IArchLineAddIn, {0, 0}, {0, 0}, block);
    plat::GlobalFree(block);
    // The hit test has a tolerance: 20 units below the line still hits, 110 units below does not.
    EXPECT_TRUE(host.addIn->HitTest(200, 170));
    EXPECT_FALSE(host.addIn->HitTest(200, 260));

    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    // QImage copies share their pixels until one is written to, so blank stays white when the
    // canvas is painted.
    const QImage blank = canvas;
    auto dc = plat::DeviceContext::ForImage(&canvas);
    ASSERT_EQ(host.addIn->Draw(dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(canvas.pixel(200, 150) & 0xFFFFFF, 0u);
    const QImage drawn = canvas;
    host.addIn->DrawMoveImage(dc.get(), 3, 30, TRUE, nullptr, nullptr, nullptr);
    EXPECT_NE(canvas, drawn);
    // The same move image drawn twice must cancel itself out and leave the pixels as they were
    // before the first.
    host.addIn->DrawMoveImage(dc.get(), 3, 30, TRUE, nullptr, nullptr, nullptr);
    EXPECT_EQ(canvas, drawn);

    CurveStyle style;
    host.addIn->GetCurveStyle(&style);
    style.lineStyle = 5;
    host.addIn->SetCurveStyle(&style);
    canvas.fill(Qt::white);
    EXPECT_EQ(host.addIn->Draw(dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(canvas, blank);
}

TEST(CurveHandles, ACurveWithoutAHostHasNoHandles)
{
    auto curve = NewAddIn<IArchLineAddIn>(IID_IArchLineAddIn);
    EXPECT_EQ(curve->GetHandleCount(), 0);
}

TEST_F(CurveInForm, ThePageDisablesTheFillOfAnOpenCurveAndCouplesStyleAndWeight)
{
    auto page = static_cast<CArchLinePropPage*>(CAddInApp::Instance().Page(AddInKind::Curve));
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    auto open = NewAddIn<IArchLineAddIn>(IID_IArchLineAddIn);
    open->SetDocument(document.Get());
    CurveStyle style;
    style.weightIndex = 8;
    open->SetCurveStyle(&style);
    VlxPtrList selection{open.Get()};
    plat::CPropertySheet sheet;
    ASSERT_EQ(library->AddPropertyPages(8, &sheet, &selection), S_OK);
    EXPECT_EQ(page->m_pattern, 16);

    vlxtest::HookGuard hooks;
    // The hook runs inside DoModal below and acts in place of the user. The controls are looked up
    // there, while the sheet is open, and any other dialog is cancelled.
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "property-sheet") return plat::IDCANCEL;
        QWidget* w = page->GetWidget();
        auto enabled = [w](int id) { return ControlById<QWidget>(w, id)->isEnabled(); };
        EXPECT_FALSE(enabled(CArchLinePropPage::kFillColour));
        EXPECT_FALSE(enabled(CArchLinePropPage::kPattern));
        EXPECT_FALSE(enabled(CArchLinePropPage::kPatternColour));
        auto* closed = ControlById<QCheckBox>(w, CArchLinePropPage::kClosed);
        closed->click();
        EXPECT_TRUE(enabled(CArchLinePropPage::kFillColour));
        EXPECT_TRUE(enabled(CArchLinePropPage::kPattern));
        EXPECT_FALSE(enabled(CArchLinePropPage::kPatternColour)); // pattern 16: no pattern colour
        auto* styleList = ControlById<QComboBox>(w, CArchLinePropPage::kStyle);
        styleList->setCurrentIndex(1);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to make the page react.
        Q_EMIT styleList->activated(1);
        // Choosing line style 1 puts the weight back from index 8 to 0; the style read after the
        // sheet closes must show the same.
        EXPECT_EQ(ControlById<QComboBox>(w, CArchLinePropPage::kWeight)->currentIndex(), 0);
        EXPECT_TRUE(sheet.PressButton(plat::PSBTN_OK));
        return plat::IDOK;
    });
    sheet.DoModal();
    ASSERT_EQ(open->ApplyPropertyPages(&sheet), E_FAIL); // no host: the style is taken all the same
    open->GetCurveStyle(&style);
    EXPECT_EQ(style.lineStyle, 1);
    EXPECT_EQ(style.weightIndex, 0);
    EXPECT_EQ(style.closed, 1);
    // The page was obtained from the application instance while the sheet is local, so it is taken
    // out before the sheet goes.
    sheet.RemovePage(page);
}

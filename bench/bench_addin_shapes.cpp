// Circles and curves of the add-in server: a page of 1,000 circles of radius 2,500 units
// (512 segments) and 1,000 closed curves of 20 control points painted into an image at zoom
// 1.0, and 100,000 hit tests, against QPainter drawing the same outline points and
// QPainterPath::contains on them (run after each timed step, reported as baseline_ms and
// ratio). Goal: within twice the reference for both.
#include "addins/oddments/CZavuAddIns.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "addins/oddments/lines/CCurveKind.h"
#include "addins/oddments/lines/CircleShape.h"
#include "addins/oddments/lines/ShapePainting.h"
#include "bench/BaselineRatio.h"
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/gdi/DeviceContext.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {

// Compares the add-in shapes with Qt on shapes generated by index, so every run works on the same
// data. Small builders turn an index into a cell centre, circle geometry or control points, and
// both benchmarks prepare their shapes from these before the timed loop starts. Each then hands
// two callables to MeasureAgainstBaseline, one for the add-in code and one for Qt. The outlines on
// the Qt side come from the add-ins' own point functions, so a ratio compares drawing or testing,
// not how the points are made.
constexpr int kShapeCount = 1000;
constexpr int kHitTests = 100000;
constexpr int kRadius = 2500;
constexpr int kCurvePoints = 20;
constexpr int kColumns = 40;
constexpr int kCell = 2 * kRadius + 200; // document units between shapes
// Zoom 1.0: 96 pixels per inch of 1270 units.
constexpr double kPixelsPerUnit = 96.0 / 1270.0;

// Cells fill row by row, 40 to a row, each 5,200 units wide. Shape 41 is in column 1 of row 1, so
// its centre is (7800, 7800).
plat::Point CellCentre(int i) { return {kCell / 2 + (i % kColumns) * kCell, kCell / 2 + (i / kColumns) * kCell}; }

CircleGeometry BenchCircle(int i)
{
    const plat::Point c = CellCentre(i);
    CircleGeometry g;
    // The multiplication comes before the division, giving an offset of 1666; 2 / 3 on its own
    // would be 0 in integers.
    SetCircleGeometryFromPoints(g, c, {c.x + kRadius, c.y}, {c.x, c.y + kRadius * 2 / 3});
    return g;
}

std::vector<plat::Point> BenchCurve(int i)
{
    const plat::Point c = CellCentre(i);
    std::vector<plat::Point> controls;
    for (int k = 0; k < kCurvePoints; ++k) {
        const double a = 2 * M_PI * k / kCurvePoints;
        // Even points lie 2,250 units from the centre and odd ones 1,500, which makes a wavy ring
        // that stays inside its cell.
        const double r = kRadius * (k % 2 ? 0.6 : 0.9);
        controls.push_back({c.x + static_cast<int32_t>(r * std::cos(a)), c.y + static_cast<int32_t>(r * std::sin(a))});
    }
    return controls;
}

CurveStyle ClosedCurve()
{
    CurveStyle style;
    style.closed = 1;
    style.pattern = -1; // the reference draws outlines only
    return style;
}

CircleStyle UnfilledCircle()
{
    CircleStyle style;
    style.pattern = -1;
    return style;
}

QImage Canvas()
{
    // 40 columns of 5,200 units come to 15,722 pixels at this zoom; the 10 extra leave a margin at
    // the edge.
    const int side = static_cast<int>(kColumns * kCell * kPixelsPerUnit) + 10;
    QImage canvas(side, side / 2, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

// Must give the same scale as kPixelsPerUnit, 1270 units to 96 pixels, or the two sides would draw
// at different sizes. GDI heeds the extents only in a scalable mapping mode, hence the mode is set
// first.
void ZoomOne(plat::DeviceContext* dc)
{
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(1270, 1270);
    dc->SetViewportExt(96, 96);
}

// The outlines in pixels, as the reference draws them.
std::vector<QPolygonF> ReferenceOutlines()
{
    std::vector<QPolygonF> outlines;
    const CurveStyle curve = ClosedCurve();
    auto add = [&](const std::vector<plat::Point>& points) {
        QPolygonF polygon;
        // Scaled here, ahead of the timing, so the reference painter needs no transform.
        for (const plat::Point& p : points) polygon << QPointF(p.x * kPixelsPerUnit, p.y * kPixelsPerUnit);
        outlines.push_back(polygon);
    };
    for (int i = 0; i < kShapeCount; ++i) {
        add(CircleOutlineOf(BenchCircle(i), kCircleFull).points);
        add(CCurveKind::DrawnPoints(curve, BenchCurve(i)));
    }
    return outlines;
}

// The objects keep their outline points per geometry, as the reference keeps its polygons.
void BM_ShapesPaint(benchmark::State& state)
{
    QImage canvas = Canvas();
    QImage reference = Canvas();
    const std::vector<QPolygonF> outlines = ReferenceOutlines();
    const CircleStyle circle = UnfilledCircle();
    const CurveStyle curve = ClosedCurve();
    std::vector<std::vector<plat::Point>> circles;
    std::vector<std::vector<plat::Point>> curves;
    for (int i = 0; i < kShapeCount; ++i) {
        circles.push_back(CircleOutlineOf(BenchCircle(i), kCircleFull).points);
        curves.push_back(CCurveKind::DrawnPoints(curve, BenchCurve(i)));
    }
    // Declared after canvas, so it is destroyed before the image it was given.
    auto dc = plat::DeviceContext::ForImage(&canvas);
    ZoomOne(dc.get());
    // The size of 2,000 counts circles and curves together and feeds only the reported figures;
    // the step itself loops over the shapes.
    MeasureAgainstBaseline(
        state, 2 * kShapeCount, NoPreparation,
        [&] {
            for (int i = 0; i < kShapeCount; ++i) {
                PaintCircleOutline(dc.get(), nullptr, circle, circles[static_cast<size_t>(i)], kCircleFull);
                PaintCurveOutline(dc.get(), nullptr, curve, curves[static_cast<size_t>(i)]);
            }
        },
        [&] {
            // Made anew in each call, so setting up and ending the painter counts in the reference
            // time.
            QPainter painter(&reference);
            painter.setPen(QPen(Qt::black, 1));
            for (const QPolygonF& outline : outlines) painter.drawPolygon(outline);
        });
}
BENCHMARK(BM_ShapesPaint)->Unit(benchmark::kMillisecond);

// Spreads the points over the square around a circle, with offsets from -2500 to 2499. For shape
// 0, k = 0 gives the corner (-2500, -2500), outside the circle, and k = 1000 gives (-500, 500),
// inside it. The largest product, 99,999 * 53, still fits an int.
plat::Point HitPoint(int k)
{
    const plat::Point c = CellCentre(k % kShapeCount);
    return {c.x + (k * 37) % (2 * kRadius) - kRadius, c.y + (k * 53) % (2 * kRadius) - kRadius};
}

// Whether each hit point lies in its shape, by the reference's paths or by the add-ins.
template <typename Inside>
int HitCount(const Inside& inside)
{
    int hits = 0;
    // The shape index must be the same k % kShapeCount that HitPoint uses, or points would be
    // tested against a shape in another cell. Each shape gets 100 points, and making them costs
    // both sides the same.
    for (int k = 0; k < kHitTests; ++k) hits += inside(static_cast<size_t>(k % kShapeCount), HitPoint(k)) ? 1 : 0;
    return hits;
}

void BM_ShapesHitTest(benchmark::State& state)
{
    std::vector<plat::ComPtr<ICircleLineAddIn>> circles;
    std::vector<QPainterPath> paths;
    for (int i = 0; i < kShapeCount; ++i) {
        plat::ComPtr<ICircleLineAddIn> circle;
        Check(plat::com::CreateObject<CZavuAddIns>(CLSID_ZavuAddIns, IID_ICircleLineAddIn, circle.PutVoid()) == S_OK);
        const CircleGeometry g = BenchCircle(i);
        circle->SetCircleAttributes(nullptr, &g, kCircleFull);
        circles.push_back(circle);
        QPainterPath path;
        QPolygonF polygon;
        // These points stay in document units, unlike the painted outlines, because HitTest gets
        // the same unscaled coordinates.
        for (const plat::Point& p : CircleOutlineOf(g, kCircleFull).points) polygon << QPointF(p.x, p.y);
        path.addPolygon(polygon);
        path.setFillRule(Qt::WindingFill);
        paths.push_back(path);
    }
    int hits = 0;
    int referenceHits = 0;
    MeasureAgainstBaseline(
        state, kHitTests, NoPreparation,
        [&] { hits = HitCount([&](size_t i, const plat::Point& p) { return circles[i]->HitTest(p.x, p.y) != 0; }); },
        [&] {
            referenceHits =
                HitCount([&](size_t i, const plat::Point& p) { return paths[i].contains(QPointF(p.x, p.y)); });
        });
    // Using the counts keeps the compiler from dropping the hit tests as dead code.
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(referenceHits);
}
BENCHMARK(BM_ShapesHitTest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }

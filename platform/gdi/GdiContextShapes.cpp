// Lines, shapes, paths, regions and clipping of a raw device context.
//
// Shapes follow the classic pixel rules: a rectangle (l, t, r, b) is outlined on the pixels
// l..r-1 and t..b-1, its interior fills up to r-2 and b-2 when there is no pen, and a line
// takes its first pixel and leaves out its last, whichever way it runs.

#include "platform/gdi/GdiInternals.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace plat {

namespace {

// The device box of a shape given by two logical corners, right and bottom exclusive.
QRectF ShapeBox(const QPointF& a, const QPointF& b)
{
    const double left = std::min(a.x(), b.x());
    const double top = std::min(a.y(), b.y());
    const double right = std::max(a.x(), b.x());
    const double bottom = std::max(a.y(), b.y());
    return QRectF(left, top, std::max(0.0, right - left - 1), std::max(0.0, bottom - top - 1));
}

// The angle (degrees, counter-clockwise on the device) at which the radial from the box's
// centre through p meets the ellipse, as QPainterPath's parametric arc angle.
double ArcAngle(const QRectF& box, const QPointF& p)
{
    const QPointF c = box.center();
    const double radial = std::atan2(-(p.y() - c.y()), p.x() - c.x());
    const double a = std::max(box.width() / 2, 1e-9);
    const double b = std::max(box.height() / 2, 1e-9);
    return std::atan2(a * std::sin(radial), b * std::cos(radial)) * 180.0 / std::numbers::pi;
}

// The device points of a shape into out, rounded as GdiContext::ToDevice rounds them.
void ToDevicePoints(const Mapping& m, const Point* points, int count, std::vector<QPointF>& out)
{
    out.resize(static_cast<size_t>(count));
    if (m.ScaleX() == 1 && m.ScaleY() == 1) {
        // Whole units moved by whole origins: nothing to round.
        const double dx = m.ToDeviceX(0);
        const double dy = m.ToDeviceY(0);
        for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = QPointF(points[i].x + dx, points[i].y + dy);
        return;
    }
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] =
            QPointF(std::round(m.ToDeviceX(points[i].x)), std::round(m.ToDeviceY(points[i].y)));
}

QRectF BoundsOf(const std::vector<QPointF>& points)
{
    double left = points.front().x();
    double right = left;
    double top = points.front().y();
    double bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// A line on a whole coordinate lies between two rows of pixel centres; nudged a little it
// always takes the row below and right of it (as PaintShape nudges its strokes).
const QPointF kStrokeNudge(1.0 / 64, 1.0 / 64);

// Strokes device points (nudged) with each pass of the pen: as a polyline, or as separate
// lines given by pairs of points.
void StrokeOutline(QPainter* painter, const StrokePasses& strokes, const QPointF* points, int count, bool lines)
{
    for (int i = 0; i < strokes.count; ++i) {
        painter->setPen(strokes.pass[i].pen);
        painter->setCompositionMode(strokes.pass[i].mode);
        if (lines) painter->drawLines(points, count / 2);
        else painter->drawPolyline(points, count);
    }
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

bool GdiContext::StrokesOutlineDirectly() const
{
    const Target& t = *m_target;
    // The painter keeps the pen of the last outline: other calls set again what they use,
    // but a page description would write it out again with every clip.
    return (t.kind == Target::Kind::Image || t.kind == Target::Kind::Memory) && t.image && !m_state->pathOpen &&
           DevicePenWidth() == 0;
}

// ---- arcs --------------------------------------------------------------------------------------

// closeKind: 0 open arc, 1 pie (through the centre), 2 chord.
QPainterPath GdiContext::ArcPath(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd,
                                 int closeKind, QPointF* endPoint) const
{
    const QRectF box = ShapeBox(ToDevice(left, top), ToDevice(right, bottom));
    const double start = ArcAngle(box, ToDevice(xStart, yStart));
    const double end = ArcAngle(box, ToDevice(xEnd, yEnd));
    double sweep = end - start;
    if (m_state->arcDirection == AD_COUNTERCLOCKWISE) {
        while (sweep <= 0) sweep += 360;
    } else {
        while (sweep >= 0) sweep -= 360;
    }
    QPainterPath path;
    if (closeKind == 1) {
        path.moveTo(box.center());
        path.arcTo(box, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (closeKind == 2) path.closeSubpath();
    }
    if (endPoint) {
        QPainterPath probe;
        probe.arcMoveTo(box, start + sweep);
        *endPoint = probe.currentPosition();
    }
    return path;
}

bool GdiContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    PaintShape({}, ArcPath(left, top, right, bottom, xStart, yStart, xEnd, yEnd, 0, nullptr));
    return true;
}

bool GdiContext::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    QPointF end;
    const QPainterPath arc = ArcPath(left, top, right, bottom, xStart, yStart, xEnd, yEnd, 0, &end);
    QPainterPath path;
    path.moveTo(ToDevice(m_state->currentPosition));
    path.lineTo(arc.elementAt(0).x, arc.elementAt(0).y);
    path.connectPath(arc);
    PaintShape({}, path);
    m_state->currentPosition = m_state->mapping.DPtoLP(
        Point(static_cast<int32_t>(std::lround(end.x())), static_cast<int32_t>(std::lround(end.y()))));
    return true;
}

bool GdiContext::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const QPainterPath path = ArcPath(left, top, right, bottom, xStart, yStart, xEnd, yEnd, 1, nullptr);
    PaintShape(path, path);
    return true;
}

bool GdiContext::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const QPainterPath path = ArcPath(left, top, right, bottom, xStart, yStart, xEnd, yEnd, 2, nullptr);
    PaintShape(path, path);
    return true;
}

// ---- lines -------------------------------------------------------------------------------------

Point GdiContext::MoveTo(int x, int y)
{
    const Point old = m_state->currentPosition;
    m_state->currentPosition = {x, y};
    if (m_state->pathOpen) m_state->path.moveTo(ToDevice(x, y));
    return old;
}

Point GdiContext::GetCurrentPosition() const { return m_state->currentPosition; }

bool GdiContext::LineTo(int x, int y)
{
    if (m_state->pathOpen) {
        if (m_state->path.elementCount() == 0) m_state->path.moveTo(ToDevice(m_state->currentPosition));
        m_state->path.lineTo(ToDevice(x, y));
    } else {
        const QPointF ends[] = {ToDevice(m_state->currentPosition), ToDevice(x, y)};
        if (!OpenLinesInPlace(ends, 2)) {
            QPainterPath path;
            path.moveTo(ends[0]);
            path.lineTo(ends[1]);
            PaintShape({}, path, StrokeRule::OpenLines);
        }
    }
    m_state->currentPosition = {x, y};
    return true;
}

bool GdiContext::Polyline(const Point* points, int count)
{
    if (!points || count < 2) return false;
    std::vector<QPointF>& device = m_target->outline;
    ToDevicePoints(m_state->mapping, points, count, device);
    if (OpenLinesInPlace(device.data(), count)) return true;
    const bool direct = StrokesOutlineDirectly();
    const StrokePasses strokes = direct ? StrokePassesOf(*m_state, 0, SupportsRasterOps()) : StrokePasses{};
    // A styled line starts its pattern afresh on each segment: PaintShape carries it on.
    if (direct && !strokes.dashed) {
        // Each segment on its own, as PaintShape strokes open lines of a thin pen: one
        // running backwards is moved one pixel along itself, to keep its start pixel and
        // leave out its end as a forward one does.
        std::vector<QPointF>& lines = m_target->outlineLines;
        lines.clear();
        for (int i = 1; i < count; ++i) {
            const QPointF from = device[static_cast<size_t>(i - 1)];
            const QPointF to = device[static_cast<size_t>(i)];
            const QPointF d = to - from;
            const double major = std::max(std::fabs(d.x()), std::fabs(d.y()));
            if (major == 0) continue;
            const bool backwards = std::fabs(d.x()) >= std::fabs(d.y()) ? d.x() < 0 : d.y() < 0;
            const QPointF shift = backwards ? -d / major : QPointF();
            lines.push_back(from + shift + kStrokeNudge);
            lines.push_back(to + shift + kStrokeNudge);
        }
        QPainter* painter = BeginPainting();
        if (!painter) return true;
        StrokeOutline(painter, strokes, lines.data(), static_cast<int>(lines.size()), true);
        // Only a target that follows what is drawn needs the bounds.
        if (strokes.count > 0 && m_target->damage) ReportDamage(BoundsOf(device).adjusted(-1, -1, 1, 1));
        return true;
    }
    QPainterPath path;
    path.moveTo(device[0]);
    for (int i = 1; i < count; ++i) path.lineTo(device[static_cast<size_t>(i)]);
    PaintShape({}, path, StrokeRule::OpenLines);
    return true;
}

bool GdiContext::PolylineTo(const Point* points, int count)
{
    if (!points || count < 1) return false;
    for (int i = 0; i < count; ++i) LineTo(points[i].x, points[i].y);
    return true;
}

bool GdiContext::PolyBezier(const Point* points, int count)
{
    if (!points || count < 4 || (count - 1) % 3 != 0) return false;
    QPainterPath path;
    path.moveTo(ToDevice(points[0]));
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(ToDevice(points[i]), ToDevice(points[i + 1]), ToDevice(points[i + 2]));
    PaintShape({}, path);
    return true;
}

bool GdiContext::PolyBezierTo(const Point* points, int count)
{
    if (!points || count < 3 || count % 3 != 0) return false;
    if (m_state->pathOpen) {
        if (m_state->path.elementCount() == 0) m_state->path.moveTo(ToDevice(m_state->currentPosition));
        for (int i = 0; i + 2 < count; i += 3)
            m_state->path.cubicTo(ToDevice(points[i]), ToDevice(points[i + 1]), ToDevice(points[i + 2]));
    } else {
        QPainterPath path;
        path.moveTo(ToDevice(m_state->currentPosition));
        for (int i = 0; i + 2 < count; i += 3)
            path.cubicTo(ToDevice(points[i]), ToDevice(points[i + 1]), ToDevice(points[i + 2]));
        PaintShape({}, path);
    }
    m_state->currentPosition = points[count - 1];
    return true;
}

// ---- closed shapes -------------------------------------------------------------------------------

bool GdiContext::Polygon(const Point* points, int count)
{
    if (!points || count < 2) return false;
    if (m_state->brush.GetLogBrush().lbStyle != BS_NULL || !StrokesOutlineDirectly())
        return PolyPolygon(points, &count, 1);
    // An outline alone: drawn as the closed line it is, without a path made of it.
    std::vector<QPointF>& device = m_target->outline;
    ToDevicePoints(m_state->mapping, points, count, device);
    // Only a target that follows what is drawn needs the bounds.
    const QRectF bounds = m_target->damage ? BoundsOf(device) : QRectF();
    const QPointF first = device.front();
    device.push_back(first);
    for (QPointF& p : device) p += kStrokeNudge;
    QPainter* painter = BeginPainting();
    if (!painter) return true;
    const StrokePasses strokes = StrokePassesOf(*m_state, 0, SupportsRasterOps());
    StrokeOutline(painter, strokes, device.data(), static_cast<int>(device.size()), false);
    ReportDamage(strokes.count > 0 ? bounds.adjusted(-1, -1, 1, 1) : bounds);
    return true;
}

bool GdiContext::PolyPolygon(const Point* points, const int* counts, int polygonCount)
{
    if (!points || !counts || polygonCount < 1) return false;
    QPainterPath path;
    const Point* p = points;
    QPolygonF polygon;
    for (int i = 0; i < polygonCount; ++i) {
        if (counts[i] < 2) return false;
        polygon.clear();
        for (int k = 0; k < counts[i]; ++k) polygon << ToDevice(p[k]);
        polygon << polygon.first();
        path.addPolygon(polygon);
        path.closeSubpath();
        p += counts[i];
    }
    PaintShape(path, path);
    return true;
}

bool GdiContext::Rectangle(int left, int top, int right, int bottom)
{
    const QRectF box = ShapeBox(ToDevice(left, top), ToDevice(right, bottom));
    if (RectangleInPlace(box) || WideFrameInPlace(box)) return true;
    QPainterPath path;
    path.addRect(box);
    PaintShape(path, path);
    return true;
}

bool GdiContext::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const QRectF box = ShapeBox(ToDevice(left, top), ToDevice(right, bottom));
    const Size radii = m_state->mapping.LPtoDP(Size(ellipseWidth, ellipseHeight));
    const double rx = std::min(std::abs(radii.cx) / 2.0, box.width() / 2);
    const double ry = std::min(std::abs(radii.cy) / 2.0, box.height() / 2);
    if (!(rx > 0 && ry > 0) && (RectangleInPlace(box) || WideFrameInPlace(box))) return true;
    QPainterPath path;
    if (rx > 0 && ry > 0) path.addRoundedRect(box, rx, ry);
    else path.addRect(box);
    PaintShape(path, path);
    return true;
}

bool GdiContext::Ellipse(int left, int top, int right, int bottom)
{
    QPainterPath path;
    path.addEllipse(ShapeBox(ToDevice(left, top), ToDevice(right, bottom)));
    PaintShape(path, path);
    return true;
}

// ---- rectangles with a brush -------------------------------------------------------------------

namespace {
QRectF DeviceRect(const Rect& d)
{
    // In 64 bits: a band reaching far beyond both edges is wider than an int.
    return QRectF(d.left, d.top, static_cast<double>(int64_t{d.right} - d.left),
                  static_cast<double>(int64_t{d.bottom} - d.top));
}

// The device pixels of a logical rectangle, its edges held beyond any target's bounds but
// close enough that its width and height stay within int.
QRect DevicePixels(const Mapping& m, const Rect& logical)
{
    static constexpr int64_t kReach = (int64_t{1} << 30) - 1;
    const Rect d = m.LPtoDP(logical).Normalized();
    const auto held = [](int32_t edge) { return static_cast<int>(std::clamp<int64_t>(edge, -kReach, kReach)); };
    return QRect(QPoint(held(d.left), held(d.top)), QPoint(held(d.right) - 1, held(d.bottom) - 1));
}

// [low, high) grown about its middle to at least size.
void Widen(int& low, int& high, int size)
{
    const int missing = size - (high - low);
    if (missing <= 0) return;
    low -= missing / 2;
    high += missing - missing / 2;
}
} // namespace

Rect GdiContext::FillPixels(const Rect& logical) const
{
    Rect d = m_state->mapping.LPtoDP(logical).Normalized();
    if (m_shownPixel > 0) {
        const int size = static_cast<int>(std::ceil(m_shownPixel));
        if (logical.bottom != logical.top) Widen(d.top, d.bottom, size);
        if (logical.right != logical.left) Widen(d.left, d.right, size);
    }
    return d;
}

QRect GdiContext::ClipPixels(const QRect& device) const
{
    if (m_shownPixel <= 0) return device;
    // A rule's band and the line in it may round a pixel apart: three hold it either way.
    const int size = static_cast<int>(std::ceil(3 * m_shownPixel));
    // A border on the clip's last pixel line and the clip's edge may also round a shown pixel
    // apart: one shown pixel more on every side holds it.
    const int margin = static_cast<int>(std::ceil(m_shownPixel));
    int left = device.left() - margin;
    int top = device.top() - margin;
    int right = device.left() + device.width() + margin;
    int bottom = device.top() + device.height() + margin;
    Widen(left, right, size);
    Widen(top, bottom, size);
    return QRect(left, top, right - left, bottom - top);
}

bool GdiContext::FillRect(const Rect& rect, const Brush* brush)
{
    if (!brush) return false;
    if (FillSolidRectInPlace(rect, *brush)) return true;
    const QRectF box = DeviceRect(FillPixels(rect));
    QPainter* painter = BeginPainting(&box);
    if (!painter) return false;
    QPainterPath path;
    path.addRect(box);
    FillWithBrush(painter, path, *brush, R2_COPYPEN);
    ReportDamage(box);
    return true;
}

bool GdiContext::FillRects(std::span<const Rect> rects, const Brush* brush)
{
    if (!brush) return false;
    const LogBrush& lb = brush->GetLogBrush();
    if (m_target->kind != Target::Kind::Paged || lb.lbStyle != BS_SOLID || rects.size() < 2) {
        for (const Rect& rect : rects) FillRect(rect, brush);
        return true;
    }
    const std::optional<MixedColour> mixed = MixColour(PlainColor(lb.lbColor), R2_COPYPEN, SupportsRasterOps());
    if (!mixed) return true;
    std::vector<QRectF> boxes;
    boxes.reserve(rects.size());
    QRectF reach;
    for (const Rect& rect : rects) {
        boxes.push_back(DeviceRect(FillPixels(rect)));
        reach |= boxes.back();
    }
    QPainter* painter = BeginPainting(&reach);
    if (!painter) return false;
    // Left as FillRect leaves it: the pen and brush it had, the plain composition.
    const QPen pen = painter->pen();
    const QBrush oldBrush = painter->brush();
    painter->setCompositionMode(mixed->mode);
    painter->setPen(Qt::NoPen);
    painter->setBrush(mixed->colour);
    // A rectangle a fill: renderers fit a lone rectangle to the pixel grid, which rectangles
    // sharing one path do not get, so the bars print as FillRect prints them.
    for (const QRectF& box : boxes) painter->drawRect(box);
    painter->setBrush(oldBrush);
    painter->setPen(pen);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    ReportDamage(reach);
    return true;
}

bool GdiContext::FrameRect(const Rect& rect, const Brush* brush)
{
    if (!brush) return false;
    const Rect outer = m_state->mapping.LPtoDP(rect).Normalized();
    if (outer.IsEmpty()) return false;
    // The frame is one logical unit wide (at least one pixel).
    Rect inner = outer;
    const Size one = m_state->mapping.LPtoDP(Size(1, 1));
    inner.Deflate(std::max(1, std::abs(one.cx)), std::max(1, std::abs(one.cy)));
    QRegion frame(outer.left, outer.top, outer.Width(), outer.Height());
    if (!inner.IsEmpty()) frame -= QRegion(inner.left, inner.top, inner.Width(), inner.Height());
    if (!FillRegionInPlace(frame, *brush, R2_COPYPEN)) {
        QPainter* painter = BeginPainting();
        if (!painter) return false;
        QPainterPath path;
        path.addRegion(frame);
        FillWithBrush(painter, path, *brush, R2_COPYPEN);
    }
    ReportDamage(frame.boundingRect());
    return true;
}

bool GdiContext::InvertRect(const Rect& rect)
{
    Region region(DevicePixels(m_state->mapping, rect));
    return InvertRgn(&region);
}

bool GdiContext::DrawFocusRect(const Rect& rect)
{
    const Rect d = m_state->mapping.LPtoDP(rect).Normalized();
    if (d.IsEmpty()) return false;
    QPainter* painter = BeginPainting();
    if (!painter) return false;
    if (SupportsRasterOps()) {
        QPen pen(QColor(255, 255, 255), 0);
        pen.setDashPattern({1, 1});
        pen.setCapStyle(Qt::FlatCap);
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(d.left, d.top, d.Width() - 1, d.Height() - 1));
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        ReportDamage(QRectF(d.left, d.top, d.Width(), d.Height()));
    }
    return true;
}

COLORREF GdiContext::SetPixel(int x, int y, COLORREF color)
{
    const QPointF p = ToDevice(x, y);
    if (SetPixelInPlace(p, color)) return PlainColor(color);
    QPainter* painter = BeginPainting();
    if (!painter) return CLR_INVALID;
    painter->fillRect(QRectF(p.x(), p.y(), 1, 1), ToQColor(PlainColor(color)));
    ReportDamage(QRectF(p.x(), p.y(), 1, 1));
    return PlainColor(color);
}

void GdiContext::SetPixelLattice(std::span<const int> xs, std::span<const int> ys, COLORREF color)
{
    if (xs.empty() || ys.empty()) return;
    // A device column depends on the logical x alone, a row on y alone.
    const Mapping& m = m_state->mapping;
    std::vector<double> columns;
    std::vector<double> rows;
    columns.reserve(xs.size());
    rows.reserve(ys.size());
    for (const int x : xs) columns.push_back(std::round(m.ToDeviceX(x)));
    for (const int y : ys) rows.push_back(std::round(m.ToDeviceY(y)));
    if (SetPixelLatticeInPlace(columns, rows, color)) return;
    for (const int y : ys)
        for (const int x : xs) SetPixel(x, y, color);
}

COLORREF GdiContext::GetPixel(int x, int y) const
{
    const QImage* image = m_target->image;
    if (!image) return CLR_INVALID;
    const Point d = m_state->mapping.LPtoDP(Point(x, y));
    if (!image->valid(d.x, d.y) || !VisibleRegion().contains(QPoint(d.x, d.y))) return CLR_INVALID;
    return FromQRgb(image->pixel(d.x, d.y));
}

// ---- paths ---------------------------------------------------------------------------------------

bool GdiContext::BeginPath()
{
    m_state->pathOpen = true;
    m_state->pathClosed = false;
    m_state->path = QPainterPath();
    return true;
}

bool GdiContext::EndPath()
{
    if (!m_state->pathOpen) return false;
    m_state->pathOpen = false;
    m_state->pathClosed = true;
    return true;
}

bool GdiContext::AbortPath()
{
    m_state->pathOpen = false;
    m_state->pathClosed = false;
    m_state->path = QPainterPath();
    return true;
}

bool GdiContext::CloseFigure()
{
    if (!m_state->pathOpen) return false;
    m_state->path.closeSubpath();
    return true;
}

namespace {
// Takes the finished path out of the state; false when there is none.
bool TakePath(GdiState& s, QPainterPath* out)
{
    if (!s.pathClosed) return false;
    *out = s.path;
    out->setFillRule(s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    s.path = QPainterPath();
    s.pathClosed = false;
    return true;
}
} // namespace

bool GdiContext::StrokePath()
{
    QPainterPath path;
    if (!TakePath(*m_state, &path)) return false;
    PaintShape({}, path);
    return true;
}

bool GdiContext::FillPath()
{
    QPainterPath path;
    if (!TakePath(*m_state, &path)) return false;
    PaintShape(path, {});
    return true;
}

bool GdiContext::StrokeAndFillPath()
{
    QPainterPath path;
    if (!TakePath(*m_state, &path)) return false;
    PaintShape(path, path);
    return true;
}

Region* GdiContext::PathToRegion()
{
    QPainterPath path;
    if (!TakePath(*m_state, &path)) return nullptr;
    auto* region = new Region;
    region->CreateFromPath(path);
    return region;
}

bool GdiContext::SelectClipPath(int mode)
{
    QPainterPath path;
    if (!TakePath(*m_state, &path)) return false;
    Region region;
    region.CreateFromPath(path);
    return ExtSelectClipRgn(&region, mode) != RGN_ERROR;
}

// ---- regions -------------------------------------------------------------------------------------

bool GdiContext::FillRgn(const Region* region, const Brush* brush)
{
    if (!region || !brush) return false;
    if (!FillRegionInPlace(region->Pixels(), *brush, m_state->rop2)) {
        QPainter* painter = BeginPainting();
        if (!painter) return false;
        QPainterPath path;
        path.addRegion(region->Pixels());
        FillWithBrush(painter, path, *brush, m_state->rop2);
    }
    ReportDamage(region->Pixels().boundingRect());
    return true;
}

bool GdiContext::PaintRgn(const Region* region) { return FillRgn(region, &m_state->brush); }

bool GdiContext::FrameRgn(const Region* region, const Brush* brush, int width, int height)
{
    if (!region || !brush) return false;
    const Size d = m_state->mapping.LPtoDP(Size(width, height));
    const int w = std::max(1, std::abs(d.cx));
    const int h = std::max(1, std::abs(d.cy));
    const QRegion& r = region->Pixels();
    const QRegion inner = r & r.translated(w, 0) & r.translated(-w, 0) & r.translated(0, h) & r.translated(0, -h);
    const Region frame(r - inner);
    return FillRgn(&frame, brush);
}

bool GdiContext::InvertRgn(const Region* region)
{
    if (!region) return false;
    if (InvertRegionInPlace(region->Pixels())) {
        ReportDamage(region->Pixels().boundingRect());
        return true;
    }
    QPainter* painter = BeginPainting();
    if (!painter) return false;
    if (SupportsRasterOps()) {
        painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        for (const QRect& r : region->Pixels()) painter->fillRect(r, Qt::black);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        ReportDamage(region->Pixels().boundingRect());
    }
    return true;
}

// ---- clipping ------------------------------------------------------------------------------------

namespace {
int TypeOf(const QRegion& r)
{
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The type of what shows of a clip on a device of bounds; a clip on the device (the usual
// one) is its own visible part.
int VisibleTypeOf(const QRegion& clip, const QRect& bounds)
{
    return TypeOf(bounds.contains(clip.boundingRect()) ? clip : clip & bounds);
}
} // namespace

int GdiContext::SelectClipRgn(const Region* region) { return ExtSelectClipRgn(region, RGN_COPY); }

int GdiContext::ExtSelectClipRgn(const Region* region, int mode)
{
    GdiState& s = *m_state;
    if (!region) {
        if (mode != RGN_COPY) return RGN_ERROR;
        s.clip.reset();
        return SIMPLEREGION;
    }
    const QRect bounds = DeviceBounds();
    // Without a clip the whole device is the current one.
    const auto current = [&] { return s.clip ? *s.clip : QRegion(bounds); };
    QRegion next;
    switch (mode) {
    case RGN_AND: {
        const QRegion& pixels = region->Pixels();
        const bool widen = m_shownPixel > 0 && pixels.rectCount() == 1;
        const QRegion shown = widen ? QRegion(ClipPixels(pixels.boundingRect())) : pixels;
        next = s.clip ? *s.clip & shown : shown & bounds;
        break;
    }
    case RGN_OR: next = current() | region->Pixels(); break;
    case RGN_XOR: next = current() ^ region->Pixels(); break;
    case RGN_DIFF: next = current() - region->Pixels(); break;
    case RGN_COPY: next = region->Pixels(); break;
    default: return RGN_ERROR;
    }
    s.clip = next;
    return VisibleTypeOf(next, bounds);
}

int GdiContext::IntersectClipRect(int left, int top, int right, int bottom)
{
    // Views narrow the clip to a rectangle for every object they draw: the rectangle is
    // intersected as it is, without a region made of it first.
    GdiState& s = *m_state;
    const QRect exact = DevicePixels(s.mapping, Rect(left, top, right, bottom));
    const QRect pixels = left == right || top == bottom ? exact : ClipPixels(exact);
    const QRect bounds = DeviceBounds();
    s.clip = s.clip ? *s.clip & pixels : QRegion(pixels & bounds);
    return VisibleTypeOf(*s.clip, bounds);
}

int GdiContext::ExcludeClipRect(int left, int top, int right, int bottom)
{
    const Region region(DevicePixels(m_state->mapping, Rect(left, top, right, bottom)));
    return ExtSelectClipRgn(&region, RGN_DIFF);
}

int GdiContext::OffsetClipRgn(int dx, int dy)
{
    if (!m_state->clip) return SIMPLEREGION;
    const Size d = m_state->mapping.LPtoDP(Size(dx, dy));
    m_state->clip->translate(d.cx, d.cy);
    return TypeOf(*m_state->clip);
}

int GdiContext::GetClipBox(Rect* rect) const
{
    const QRegion visible = VisibleRegion();
    if (rect) {
        const QRect b = visible.boundingRect();
        *rect = visible.isEmpty()
                    ? Rect{}
                    : m_state->mapping.DPtoLP(Rect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height()))
                          .Normalized();
    }
    return TypeOf(visible);
}

int GdiContext::GetClipRgn(Region* region) const
{
    if (!region) return -1;
    if (!m_state->clip) return 0;
    region->SetPixels(*m_state->clip);
    return 1;
}

bool GdiContext::HasClipRegion() const { return m_state->clip.has_value(); }

bool GdiContext::PtVisible(int x, int y) const
{
    const Point d = m_state->mapping.LPtoDP(Point(x, y));
    return VisibleRegion().contains(QPoint(d.x, d.y));
}

bool GdiContext::RectVisible(const Rect& rect) const
{
    const QRect d = DevicePixels(m_state->mapping, rect);
    return !d.isEmpty() && VisibleRegion().intersects(d);
}

} // namespace plat

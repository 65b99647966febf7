/*
 * Draws a polyline with optional rounded corners and a head at its last vertex. The head and the
 * shortened line end are worked out in logical units first, then the vertices, width and corner
 * size are converted to device pixels for stroking. The line is stroked inside a device-units
 * scope that closes before the head is drawn, because the head converts its own points. One pen
 * stays selected for both.
 */
#include "addins/oddments/lines/AnnotationLineDrawing.h"

#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cmath>

namespace {

double LengthOrTenth(double dx, double dy)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    return length == 0 ? 0.1 : length;
}

} // namespace

// Half a segment is the limit, so the corners at its two ends cannot overlap. With p (0, 0), c
// (100, 0), q (100, 40) and size 30, the first cut is min(30, 50) = 30 and the second min(30, 20)
// = 20, giving (70, 0) and (100, 20).
std::pair<plat::Point, plat::Point> RoundedCornerEnds(plat::Point p, plat::Point c, plat::Point q, double size)
{
    const double ax = static_cast<double>(c.x) - p.x, ay = static_cast<double>(c.y) - p.y;
    const double bx = static_cast<double>(q.x) - c.x, by = static_cast<double>(q.y) - c.y;
    const double la = LengthOrTenth(ax, ay);
    const double lb = LengthOrTenth(bx, by);
    const double ra = std::min(size, la / 2);
    const double rb = std::min(size, lb / 2);
    const plat::Point a{SaturateToInt(c.x - std::trunc(ax / la * ra)), SaturateToInt(c.y - std::trunc(ay / la * ra))};
    const plat::Point b{SaturateToInt(c.x + std::trunc(bx / lb * rb)), SaturateToInt(c.y + std::trunc(by / lb * rb))};
    return {a, b};
}

AnnotationLineEnd AnnotationLineEndOf(const AnnotationLineRecord& r, const std::vector<plat::Point>& v)
{
    const plat::Point tip = v.back();
    const plat::Point before = v[v.size() - 2];
    const double dx = static_cast<double>(tip.x) - before.x;
    const double dy = static_cast<double>(tip.y) - before.y;
    const double length = LengthOrTenth(dx, dy);
    const double head = std::min<double>(r.arrowLength, length);
    const double ux = dx / length, uy = dy / length;
    // The axis points back from the tip, and the negated half width keeps the side points in the
    // order a forward axis would give.
    AnnotationLineEnd end{ArrowHeadAt(tip, -ux, -uy, head, -ArrowHalfWidth(head, r.arrowAngle)), tip};
    // For a last segment from (0, 0) to (100, 0) and a head of 30, the line stops at (70, 0); type
    // 2 has no base and lets it run to the tip.
    if (r.arrowType != 2) end.lineEnd = {SaturateToInt(tip.x - ux * head), SaturateToInt(tip.y - uy * head)};
    return end;
}

void DrawAnnotationLine(plat::DeviceContext* dc, const AnnotationLineRecord& r,
                        const std::vector<plat::Point>& vertices)
{
    if (!dc || vertices.size() < 2) return;
    const AnnotationLineEnd end = AnnotationLineEndOf(r, vertices);
    std::vector<plat::Point> v = vertices;
    // Must precede the conversion below, since the line end is still in logical units.
    v.back() = end.lineEnd;
    const int width = DeviceLineWidth(dc, r.lineWidth);
    dc->LPtoDP(v.data(), static_cast<int>(v.size()));
    plat::Size corner{r.cornerSize, r.cornerSize};
    dc->LPtoDP(&corner);
    const double cornerSize = std::abs(corner.cx);

    plat::Pen pen;
    if (!CreateLinePen(pen, r.lineStyle, width, r.lineColour)) return;
    plat::Pen* old = dc->SelectObject(&pen);
    {
        LineStrokeScope deviceUnits(dc);
        if (r.roundCorners && r.cornerSize >= 1) {
            dc->MoveTo(v[0]);
            for (size_t i = 1; i + 1 < v.size(); ++i) {
                const auto [a, b] = RoundedCornerEnds(v[i - 1], v[i], v[i + 1], cornerSize);
                dc->LineTo(a);
                // Both control points sit on the vertex, so the curve leaves along one segment and
                // arrives along the other.
                const plat::Point curve[3] = {v[i], v[i], b};
                dc->PolyBezierTo(curve, 3);
                dc->MoveTo(b);
            }
            dc->LineTo(v.back());
        } else {
            dc->BeginPath();
            dc->Polyline(v.data(), static_cast<int>(v.size()));
            dc->EndPath();
            dc->StrokePath();
        }
    }
    DrawArrowHead(dc, end.head, r.arrowType, r.lineColour);
    // The old pen goes back before the local one is destroyed, as a selected pen must not be
    // deleted.
    dc->SelectObject(old);
}

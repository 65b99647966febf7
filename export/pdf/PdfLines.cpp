// Lines, polylines, polygons and ellipses.

#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfShapes.h"
#include "objects/api/IExportObjData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pdf {

namespace {

// A corner in the object's own units, with y growing downwards; PdfPointWriter turns it into page
// coordinates.
struct Point {
    double x = 0;
    double y = 0;
};

// Reads the corners one index at a time. A negative count becomes 0, since cast to size_t it would
// ask reserve for an enormous block; the result may be empty, so callers check the size before
// they touch points[0].
std::vector<Point> PolyPoints(const CExportObjDataDriver& data)
{
    const LONG count = std::max<LONG>(0, data.GetLong(DISPID_EOD_POLYPOINTCOUNT));
    std::vector<Point> points;
    points.reserve(static_cast<size_t>(count));
    for (LONG i = 0; i < count; ++i)
        points.push_back({static_cast<double>(data.GetLongAt(DISPID_EOD_POLYPOINTX, i)),
                          static_cast<double>(data.GetLongAt(DISPID_EOD_POLYPOINTY, i))});
    return points;
}

// Never returns 0: two coinciding points count as 0.1 apart, because PolylinePath divides by the
// result.
double Distance(Point a, Point b)
{
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    return d == 0 ? 0.1 : d;
}

// Builds an open path without a painting operator, which the caller adds. The points must not be
// empty, as the first one is read unconditionally.
std::string PolylinePath(const std::vector<Point>& points, LONG rounded, LONG radius, const PdfPointWriter& at)
{
    std::string path = at.Point(points[0].x, points[0].y) + " m\r\n";
    const size_t n = points.size();
    if (rounded != 0 && radius > 0) {
        // Only inner corners are rounded; the two end points stay where they are.
        for (size_t i = 1; i + 1 < n; ++i) {
            const Point a = points[i - 1];
            const Point p = points[i];
            const Point c = points[i + 1];
            const double pa = Distance(p, a);
            const double pc = Distance(p, c);
            // The cut is at most half of each adjoining side, so the cuts of two neighbouring
            // corners cannot overlap. With a radius of 50 and a side of 60 it is 30.
            const double r1 = std::min<double>(radius, pa * 0.5);
            const double r2 = std::min<double>(radius, pc * 0.5);
            // The curve starts on the side from a and ends on the side to c. For a (0,0), p
            // (100,0), c (100,100) and radius 20, the line runs to (80,0) and the curve ends at
            // (100,20).
            const double sx = p.x - std::trunc((p.x - a.x) * r1 / pa);
            const double sy = p.y - std::trunc((p.y - a.y) * r1 / pa);
            const double ex = p.x + std::trunc((c.x - p.x) * r2 / pc);
            const double ey = p.y + std::trunc((c.y - p.y) * r2 / pc);
            path += at.Point(sx, sy) + " l\r\n";
            // Both control points lie on the corner itself, which draws the curve tightly towards
            // it.
            path += at.Point(p.x, p.y) + " " + at.Point(p.x, p.y) + " " + at.Point(ex, ey) + " c\r\n";
        }
        if (n > 1) path += at.Point(points[n - 1].x, points[n - 1].y) + " l\r\n";
    } else {
        for (size_t i = 1; i < n; ++i) path += at.Point(points[i].x, points[i].y) + " l\r\n";
    }
    return path;
}

// Four Bézier curves from the middle of the left side over top, right and bottom back to the
// start, so the path is closed without a closing operator. Each control point lies 0.275 of the
// full width or height from its curve's end, which is 0.55 of the half axis and close to a true
// quarter ellipse.
std::string EllipsePath(double l, double t, double r, double b, const PdfPointWriter& at)
{
    const double w = r - l;
    const double h = b - t;
    auto curve = [&at](double x1, double y1, double x2, double y2, double x3, double y3) {
        return at.Point(x1, y1) + " " + at.Point(x2, y2) + " " + at.Point(x3, y3) + " c\r\n";
    };
    return at.Point(l, t + 0.5 * h) + " m\r\n" + curve(l, t + 0.225 * h, l + 0.225 * w, t, l + 0.5 * w, t) +
           curve(l + 0.775 * w, t, r, t + 0.225 * h, r, t + 0.5 * h) +
           curve(r, t + 0.775 * h, l + 0.775 * w, b, l + 0.5 * w, b) +
           curve(l + 0.225 * w, b, l, t + 0.775 * h, l, t + 0.5 * h);
}

} // namespace

// Strokes a straight line (kind 1, the diagonal of the object's rectangle) or a run of points
// (other kinds). Phases outside 0 to 6 draw nothing, and phase 6 draws the line without its
// shadow.
void ExportLineShape(PdfPage& page, const CExportObjDataDriver& data, LONG kind, LONG phase)
{
    if (!data || phase < 0 || phase > 6) return;
    const std::string dash = DashOperator(data.GetLong(DISPID_EOD_RECTBORDERSTYLE));
    // An empty dash operator means there is no line to draw.
    if (dash.empty()) return;
    std::vector<Point> points;
    if (kind == 1) {
        const double l = data.GetLong(DISPID_EOD_RECTLEFT);
        const double t = data.GetLong(DISPID_EOD_RECTTOP);
        points = {{l, t}, {l + data.GetLong(DISPID_EOD_RECTWIDTH), t + data.GetLong(DISPID_EOD_RECTHEIGHT)}};
    } else {
        points = PolyPoints(data);
        if (points.size() < 2) return;
    }
    // Only kind 2 can have rounded corners; for the others 0 selects the straight branch of
    // PolylinePath whatever the radius is.
    const LONG rounded = kind == 2 ? data.GetLong(DISPID_EOD_RECTROUNDED) : 0;
    const LONG radius = data.GetLong(DISPID_EOD_RECTROUNDHEIGHT);
    const std::string width = LineWidthOperator(data.GetLong(DISPID_EOD_RECTBORDERWIDTH));
    std::string ops;
    // The shadow is the same path in black through a shifted point writer. It goes into ops first
    // because later operators paint over earlier ones.
    if (const auto shadow = phase != 6 ? ObjectShadow(data, page.height) : std::nullopt)
        ops += width + dash + "0 G\r\n0 J\r\n" + PolylinePath(points, rounded, radius, *shadow) + "S\r\n";
    ops += width + dash + ColorComponents(data.GetLong(DISPID_EOD_RECTBORDERCOLOR)) + " RG\r\n0 J\r\n" +
           PolylinePath(points, rounded, radius, PdfPointWriter{page.height}) + "S\r\n";
    page.document.Append(ops);
}

// Draws an ellipse or a polygon, filled, stroked or both, with its shadow beneath. The path is
// built once per pass, from the same geometry and a different point writer.
void ExportClosedShape(PdfPage& page, const CExportObjDataDriver& data, LONG kind, LONG addInKind)
{
    if (!data) return;
    const bool ellipse = kind == 5 || addInKind == 5;
    const bool circleText = addInKind == 5;
    const bool rotatedText = addInKind == 2;
    std::vector<Point> points;
    if (!ellipse) {
        points = PolyPoints(data);
        // The pass below reads points[0], so a polygon without points has to end here.
        if (points.empty()) return;
    }
    double l = data.GetLong(DISPID_EOD_RECTLEFT);
    double t = data.GetLong(DISPID_EOD_RECTTOP);
    int64_t w = data.GetLong(DISPID_EOD_RECTWIDTH);
    int64_t h = data.GetLong(DISPID_EOD_RECTHEIGHT);
    // Shrinks the longer side to the shorter one and centres the result, giving a circle. A
    // rectangle 100 wide and 160 high moves down by 30 and becomes 100 by 100.
    if (circleText && data.GetLong(DISPID_EOD_RECTROUNDED) != 0) {
        if (w < h) {
            t += static_cast<double>((h - w) / 2);
            h = w;
        } else {
            l += static_cast<double>((w - h) / 2);
            w = h;
        }
    }
    const std::string dash = DashOperator(data.GetLong(DISPID_EOD_RECTBORDERSTYLE));
    const LONG background = data.GetLong(DISPID_EOD_RECTBACKGROUNDCOLOR);
    // A negative background colour means no fill; with no border either, nothing is left to paint.
    const bool fill = background >= 0;
    if (!fill && dash.empty()) return;
    // The circle text's outline marks the chosen answer.
    const bool outlined =
        !circleText || data.GetString(DISPID_EOD_CHECKBOXONVALUE) == data.GetString(DISPID_EOD_TEXTSTRING);

    auto pass = [&](bool isShadow, const PdfPointWriter& at) {
        std::string ops;
        if (!dash.empty()) {
            ops += LineWidthOperator(data.GetLong(DISPID_EOD_RECTBORDERWIDTH));
            // A shadow's border is solid even under a dashed shape, except for addInKind 2, whose
            // shadow keeps the dashes.
            ops += (isShadow && !rotatedText) ? std::string("[] 0 d\r\n") : dash;
            ops += isShadow ? std::string("0 G\r\n")
                            : ColorComponents(data.GetLong(DISPID_EOD_RECTBORDERCOLOR)) + " RG\r\n";
            ops += "1 J\r\n";
        }
        if (fill) ops += isShadow ? std::string("0 g\r\n") : ColorComponents(background) + " rg\r\n";
        if (ellipse) {
            ops += EllipsePath(l, t, l + static_cast<double>(w), t + static_cast<double>(h), at);
        } else {
            ops += at.Point(points[0].x, points[0].y) + " m\r\n";
            for (size_t i = 1; i < points.size(); ++i) ops += at.Point(points[i].x, points[i].y) + " l\r\n";
            // Returns to the first point so that the stroke covers the last side too; a fill would
            // close the path by itself, a stroke does not.
            ops += at.Point(points[0].x, points[0].y) + " l\r\n";
        }
        if (!outlined) ops += fill ? "f\r\n" : "n\r\n"; // an unpainted path still needs its end
        else if (circleText) ops += fill ? "B\r\n" : "S\r\n";
        else ops += fill ? (dash.empty() ? "f\r\n" : "B\r\n") : "S\r\n";
        page.document.Append(ops);
    };
    // The shadow goes first so that the shape covers it.
    if (const auto shadow = ObjectShadow(data, page.height)) pass(true, *shadow);
    pass(false, PdfPointWriter{page.height});
}

} // namespace pdf

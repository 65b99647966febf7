// The frame of a rectangle-based object: shadow, fill and border, with rounded corners and
// borders on chosen sides.

#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfShapes.h"
#include "objects/api/IExportObjData.h"

#include <vector>

namespace pdf {

namespace {

// A corner of the outline or a control point of a curve. The flags of a point describe the segment
// that leaves it, and the last point joins the first.
struct OutlinePoint {
    double x = 0;
    double y = 0;
    bool move = false;  // a stroked run starts here
    bool draw = false;  // the segment that starts here is part of the border
    bool curve = false; // a Bézier: the next three points are its controls and end
};

// Goes round the rectangle from the top left corner by way of top right, bottom right and bottom
// left. A square corner adds one point; a rounded one adds four: the start of the curve, two
// controls and its end.
std::vector<OutlinePoint> BuildOutline(const CExportObjDataDriver& data)
{
    const int64_t l = data.GetLong(DISPID_EOD_RECTLEFT);
    const int64_t t = data.GetLong(DISPID_EOD_RECTTOP);
    const int64_t w = data.GetLong(DISPID_EOD_RECTWIDTH);
    const int64_t h = data.GetLong(DISPID_EOD_RECTHEIGHT);
    const LONG rounded = data.GetLong(DISPID_EOD_RECTROUNDED);
    const int64_t o = data.GetLong(DISPID_EOD_RECTROUNDHEIGHT);
    const LONG sides = data.GetLong(DISPID_EOD_RECTBORDERDRAW);
    const bool left = sides & 1, right = sides & 2, top = sides & 4, bottom = sides & 8;
    // The radius is held to half the side so that two corners cannot overlap, and the controls lie
    // half a radius from the corner. With a width of 100, a radius of 20 gives rx 20 and cx 10,
    // while 80 gives rx 50 and cx 25.
    const int64_t rx = w / 2 < o ? w / 2 : o;
    const int64_t ry = h / 2 < o ? h / 2 : o;
    const int64_t cx = w / 2 < o ? w / 4 : o / 2;
    const int64_t cy = h / 2 < o ? h / 4 : o / 2;
    const int64_t r = l + w;
    const int64_t b = t + h;

    std::vector<OutlinePoint> points;
    auto add = [&points](int64_t x, int64_t y, bool move, bool draw, bool curve = false) {
        points.push_back({static_cast<double>(x), static_cast<double>(y), move, draw, curve});
    };
    bool m = true;
    // A corner is rounded when its bit is set and both sides that meet there are drawn; otherwise
    // it is square, in the fill as well.
    if ((rounded & 1) && left && top) {
        // The curve starts on the left side, so the segment that closes the outline from the
        // bottom left ends here and not in the corner.
        add(l, t + ry, true, true, true);
        add(l, t + cy, false, false);
        add(l + cx, t, false, false);
        add(l + rx, t, false, true);
        m = false;
    } else {
        add(l, t, m, top);
    }
    if ((rounded & 2) && top && right) {
        add(r - rx, t, m, true, true);
        add(r - cx, t, false, false);
        add(r, t + cy, false, false);
        add(r, t + ry, m, true);
    } else {
        // A new run starts where the side before this corner is not drawn. With right and bottom
        // alone (sides 10), the move falls on the top right corner, and the stroke runs from there
        // to bottom right and on to bottom left.
        add(r, t, !top, right);
        m = !top;
    }
    if ((rounded & 8) && right && bottom) {
        add(r, b - ry, m, true, true);
        add(r, b - cy, false, false);
        add(r - cx, b, false, false);
        add(r - rx, b, m, true);
    } else {
        add(r, b, !right, bottom);
        m = !right;
    }
    if ((rounded & 4) && bottom && left) {
        add(l + rx, b, m, true, true);
        add(l + cx, b, false, false);
        add(l, b - cy, false, false);
        add(l, b - ry, m, true);
    } else {
        // This point's segment is the left side, which wraps round to the first point.
        add(l, b, !bottom, left);
    }
    return points;
}

// The fill path (borderOnly false: every segment) or the border path (only the segments
// that start at a point with the draw flag).
std::string OutlinePath(const std::vector<OutlinePoint>& points, const PdfPointWriter& at, bool borderOnly)
{
    std::string path;
    const size_t n = points.size();
    if (!borderOnly) path += at.Point(points[0].x, points[0].y) + " m\r\n";
    for (size_t i = 0; i < n;) {
        const OutlinePoint& p = points[i];
        // A move is written just when the segment after it is drawn, so hidden sides leave no
        // stray moves in the path.
        if (borderOnly && p.move && p.draw) path += at.Point(p.x, p.y) + " m\r\n";
        const bool drawn = !borderOnly || p.draw;
        if (p.curve) {
            if (drawn) {
                for (size_t k = 1; k <= 3; ++k) {
                    const OutlinePoint& c = points[(i + k) % n];
                    path += at.Point(c.x, c.y) + " ";
                }
                path += "c\r\n";
            }
            // Three on, not four: the end of the curve is also the start of the next side and must
            // be visited as such.
            i += 3;
            continue;
        }
        const OutlinePoint& next = points[(i + 1) % n];
        // Segments without length are left out, such as the top side between two corners that take
        // 50 each of a width of 100.
        if (drawn && (next.x != p.x || next.y != p.y)) path += at.Point(next.x, next.y) + " l\r\n";
        ++i;
    }
    return path;
}

} // namespace

// Phases 0 and 5 draw everything, 1 the shadow, 2 the fill, 3 the border, and 4 fill and border
// without the shadow; other phases draw nothing.
void ExportFramedShape(PdfPage& page, const CExportObjDataDriver& data, LONG phase)
{
    if (!data || phase < 0 || phase > 5) return;
    const std::vector<OutlinePoint> outline = BuildOutline(data);
    const LONG background = data.GetLong(DISPID_EOD_RECTBACKGROUNDCOLOR);
    const std::string dash = DashOperator(data.GetLong(DISPID_EOD_RECTBORDERSTYLE));
    // An empty dash operator stands for no border, as does a border with none of its four sides
    // chosen. A negative background colour likewise means no fill.
    const bool bordered = !dash.empty() && (data.GetLong(DISPID_EOD_RECTBORDERDRAW) & 0xF) != 0;
    const LONG width = data.GetLong(DISPID_EOD_RECTBORDERWIDTH);
    const PdfPointWriter plain{page.height};
    std::string ops;

    const bool shadowPhase = phase == 0 || phase == 1 || phase == 5;
    // The shadow is the same outline put through another point writer, in black. It comes first so
    // that the object paints over it.
    if (const auto shadow = shadowPhase ? ObjectShadow(data, page.height) : std::nullopt) {
        if (background >= 0) ops += "0 g\r\n" + OutlinePath(outline, *shadow, false) + "f\r\n";
        if (bordered)
            ops += LineWidthOperator(width) + dash + "0 G\r\n1 J\r\n" + OutlinePath(outline, *shadow, true) + "S\r\n";
    }
    if ((phase == 0 || phase == 2 || phase == 4 || phase == 5) && background >= 0)
        ops += ColorComponents(background) + " rg\r\n" + OutlinePath(outline, plain, false) + "f\r\n";
    // Comes after the fill, because a stroke is centred on its path and the fill would cover its
    // inner half.
    if ((phase == 0 || phase == 3 || phase == 4 || phase == 5) && bordered)
        ops += LineWidthOperator(width) + dash + ColorComponents(data.GetLong(DISPID_EOD_RECTBORDERCOLOR)) +
               " RG\r\n1 J\r\n" + OutlinePath(outline, plain, true) + "S\r\n";
    page.document.Append(ops);
}

} // namespace pdf

// Check boxes and arrow heads.

#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfShapes.h"
#include "objects/api/IExportObjData.h"

#include <algorithm>
#include <cmath>

namespace pdf {

// Draws the box as a square centred in the object's rectangle, its shadow before it and the mark
// after it, all gathered in one string and appended once.
void ExportCheckBox(PdfPage& page, const CExportObjDataDriver& data)
{
    if (!data || !page.document.IsOpen()) return;
    const int64_t s = data.GetLong(DISPID_EOD_CHECKBOXSIZE);
    // Centres the square: with a left edge of 100, a width of 300 and a size of 200 it starts at
    // 150. A size above the width gives a negative shift, so the box sticks out equally on both
    // sides.
    const int64_t left = data.GetLong(DISPID_EOD_RECTLEFT) + (data.GetLong(DISPID_EOD_RECTWIDTH) - s) / 2;
    const int64_t top = data.GetLong(DISPID_EOD_RECTTOP) + (data.GetLong(DISPID_EOD_RECTHEIGHT) - s) / 2;
    const LONG background = data.GetLong(DISPID_EOD_CHECKBOXBACKGROUNDCOLOR);
    const LONG line = data.GetLong(DISPID_EOD_CHECKBOXLINECOLOR);
    const std::string width = LineWidthOperator(data.GetLong(DISPID_EOD_CHECKBOXLINEWIDTH));
    const double side = static_cast<double>(s);
    // The re operator takes the lower left corner and grows upwards, hence top + s rather than
    // top. Colours and line width must already be set when this text is reached.
    auto square = [&](const PdfPointWriter& at) {
        return at.Point(static_cast<double>(left), static_cast<double>(top + s)) + " " + Points(side, 1) + " " +
               Points(side, 1) + " re\r\n" + (background >= 0 ? "B\r\n" : "S\r\n");
    };
    std::string ops;
    PdfPointWriter shadow{page.height};
    // ShadowOffset fills in the writer's shift; when it returns false no shadow is drawn.
    if (data.GetLong(DISPID_EOD_CHECKBOXSHADOWSTYLE) != 0 &&
        ShadowOffset(data.GetLong(DISPID_EOD_CHECKBOXSHADOWSTYLE), data.GetLong(DISPID_EOD_CHECKBOXSHADOWOFFSET),
                     &shadow.ox, &shadow.oy))
        ops += width + "[] 0 d\r\n0 G\r\n1 J\r\n" + (background >= 0 ? "0 g\r\n" : "") + square(shadow);
    ops += width + "[] 0 d\r\n" + ColorComponents(line) + " RG\r\n1 J\r\n" +
           (background >= 0 ? ColorComponents(background) + " rg\r\n" : "") + square(PdfPointWriter{page.height});

    // The box is marked when the object's text equals its "on" value exactly, as the strings are
    // compared whole.
    if (data.GetString(DISPID_EOD_CHECKBOXONVALUE) == data.GetString(DISPID_EOD_TEXTSTRING)) {
        const PdfPointWriter at{page.height};
        const double bx = static_cast<double>(left);
        const double by = static_cast<double>(top);
        if (data.GetLong(DISPID_EOD_CHECKBOXSTYLE) == 0) {
            // Style 0 is a cross of the two diagonals. Its pen does not follow the box's line
            // width: it is 2.04 points for boxes above 635 units (half an inch) and 1.02 points
            // otherwise.
            ops += Fixed(s > 635 ? 2.04 : 1.02, 2) + " w\r\n[] 0 d\r\n" + ColorComponents(line) + " RG\r\n0 J\r\n" +
                   at.Point(bx, by + side) + " m\r\n" + at.Point(bx + side, by) + " l\r\n" + at.Point(bx, by) +
                   " m\r\n" + at.Point(bx + side, by + side) + " l\r\nS\r\n";
        } else {
            // Other styles are a tick, drawn as a filled outline in the line colour and not as a
            // stroke. Fractions count down from the top: the stroke's lower edge turns at the
            // middle of the bottom side, its upper edge at 0.8 of the height, and both meet in the
            // top right corner.
            ops += "[] 0 d\r\n" + ColorComponents(line) + " rg\r\n" + at.Point(bx, by + 0.5 * side) + " m\r\n" +
                   at.Point(bx + 0.25 * side, by + 0.5 * side) + " l\r\n" + at.Point(bx + 0.5 * side, by + 0.8 * side) +
                   " l\r\n" + at.Point(bx + side, by) + " l\r\n" + at.Point(bx + 0.5 * side, by + side) + " l\r\n" +
                   at.Point(bx, by + 0.5 * side) + " l\r\nf\r\n";
        }
    }
    page.document.Append(ops);
}

// Draws only the heads, not the line they sit on. Each head has its tip on an end of the line and
// its base further in along it.
void ExportArrowHeads(PdfPage& page, const CExportObjDataDriver& data, LONG addInKind)
{
    if (!data) return;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool atStart = false, atEnd = false;
    // For addInKind 4 the head follows the last segment of the points, so at least two are needed,
    // and it sits at the end only.
    if (addInKind == 4) {
        const LONG n = data.GetLong(DISPID_EOD_POLYPOINTCOUNT);
        if (n < 2) return;
        x0 = data.GetLongAt(DISPID_EOD_POLYPOINTX, n - 2);
        y0 = data.GetLongAt(DISPID_EOD_POLYPOINTY, n - 2);
        x1 = data.GetLongAt(DISPID_EOD_POLYPOINTX, n - 1);
        y1 = data.GetLongAt(DISPID_EOD_POLYPOINTY, n - 1);
        atEnd = true;
    } else {
        x0 = data.GetLong(DISPID_EOD_RECTLEFT);
        y0 = data.GetLong(DISPID_EOD_RECTTOP);
        x1 = x0 + data.GetLong(DISPID_EOD_RECTWIDTH);
        y1 = y0 + data.GetLong(DISPID_EOD_RECTHEIGHT);
        const LONG direction = data.GetLong(DISPID_EOD_ARROWDIRECTION);
        // The direction is a pair of bits: 1 puts a head at the start, 2 at the end, 3 at both.
        atStart = direction & 1;
        atEnd = direction & 2;
    }
    const LONG type = data.GetLong(DISPID_EOD_ARROWTYPE);
    // A head of an unknown type is not drawn at all.
    if (!(atStart || atEnd) || type < 0 || type > 2) return;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double len = std::hypot(dx, dy);
    // Keeps the divisions below defined for a line without length.
    if (len == 0) len = 0.1;
    double l = data.GetLong(DISPID_EOD_ARROWLENGTH);
    const bool both = atStart && atEnd;
    // Two heads may take half the line each, a single one all of it. On a line of 100, a length of
    // 80 becomes 50 with two heads and stays 80 with one.
    if (both && len < 2 * l) l = len / 2;
    else if (l > len) l = len;
    // Half the base width, from half the opening angle in degrees. It uses the shortened length,
    // so a head cut down to fit keeps its angle: 60 degrees and a length of 100 give about 57.7.
    const double hw = std::tan(data.GetLong(DISPID_EOD_ARROWANGLE) / 2.0 * 3.14159265 / 180) * l;
    const double f = l / len;
    const double ux = dx / len;
    const double uy = dy / len;
    // Only addInKind 4 outlines its head in the border's dash pattern, and draws none when that is
    // empty; the others are solid.
    const std::string dash = addInKind == 4 ? DashOperator(data.GetLong(DISPID_EOD_RECTBORDERSTYLE)) : "[] 0 d\r\n";
    if (dash.empty()) return;
    const std::string width = LineWidthOperator(data.GetLong(DISPID_EOD_RECTBORDERWIDTH));
    const LONG colour = data.GetLong(DISPID_EOD_RECTBORDERCOLOR);

    auto head = [&](double tx, double ty, double bx, double by, bool isShadow, const PdfPointWriter& at) {
        // The base corners lie hw to either side of the base's middle, at right angles to the
        // line. With the tip at (100,0), the base at (80,0), hw 10 and a line running right, they
        // are (80,-10) and (80,10).
        const double w1x = std::trunc(bx + uy * hw), w1y = std::trunc(by - ux * hw);
        const double w2x = std::trunc(bx - uy * hw), w2y = std::trunc(by + ux * hw);
        std::string ops = at.Point(w1x, w1y) + " m\r\n" + at.Point(tx, ty) + " l\r\n" + at.Point(w2x, w2y) + " l\r\n";
        // Type 2 is an open head of two strokes. Type 1 is a closed one filled white, in the
        // shadow too, and type 0 is filled with the line's colour, or black in the shadow.
        if (type == 2) return ops + "S\r\n";
        ops += at.Point(w1x, w1y) + " l\r\n";
        if (type == 1) return ops + "1 g\r\nB\r\n";
        return ops + (isShadow ? std::string("0 g\r\n") : ColorComponents(colour) + " rg\r\n") + "B\r\n";
    };
    auto pass = [&](bool isShadow, const PdfPointWriter& at) {
        std::string ops =
            width + dash + (isShadow ? std::string("0 G\r\n") : ColorComponents(colour) + " RG\r\n") + "0 J\r\n";
        if (atStart) ops += head(x0, y0, x0 + dx * f, y0 + dy * f, isShadow, at);
        if (atEnd) ops += head(x1, y1, x1 - dx * f, y1 - dy * f, isShadow, at);
        page.document.Append(ops);
    };
    // The shadow's heads go first so that the real ones cover them.
    if (const auto shadow = ObjectShadow(data, page.height)) pass(true, *shadow);
    pass(false, PdfPointWriter{page.height});
}

} // namespace pdf

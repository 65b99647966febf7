// Line, polyline, polygon, rectangle and ellipse shapes.
#include "export/rtf/RtfFormat.h"
#include "export/rtf/RtfObjectData.h"
#include "export/rtf/RtfObjectWriters.h"
#include "export/rtf/RtfPatterns.h"
#include "export/rtf/RtfUnits.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace richlet {

// The style picks the corner the shadow falls towards, with y growing downwards: 1 is lower left,
// 2 lower right, 3 upper left and 4 upper right. An offset of 100 with style 1 becomes -100 and
// 100 before conversion.
ShapeShadow ShadowOf(const RtfObjectData& data)
{
    const int64_t o = data.Long(kShadowOffset);
    int64_t x = 0, y = 0;
    const int32_t style = data.Long(kShadowStyle);
    switch (style) {
    case 1:
        x = -o;
        y = o;
        break;
    case 2:
        x = o;
        y = o;
        break;
    case 3:
        x = -o;
        y = -o;
        break;
    case 4:
        x = o;
        y = -o;
        break;
    default: break;
    }
    // Any other style gives zero offsets and no shadow, whatever the stored offset is.
    return {LineEmu(x), LineEmu(y), style >= 1 && style <= 4};
}

std::string ShadowProperties(ShapeShadow shadow)
{
    std::string text;
    AppendF(text, "{\\sp{\\sn shadowOffsetX}{\\sv %d}}{\\sp{\\sn shadowOffsetY}{\\sv %d}}{\\sp{\\sn fShadow}{\\sv %d}}",
            shadow.x, shadow.y, shadow.shown ? 1 : 0);
    return text;
}

// Gives the value written as lineDashing; border styles other than 1-4 share 0.
int32_t LineDashing(int32_t borderStyle)
{
    switch (borderStyle) {
    case 1: return 7;
    case 2: return 2;
    case 3: return 9;
    case 4: return 10;
    default: return 0;
    }
}

// The far edges are converted from left + width and top + height, not from a converted width, so
// objects that share an edge in units share it in twips as well. The sums are made in 64 bits and
// cannot overflow.
ShapeBox BoxOf(const RtfObjectData& data)
{
    const int64_t left = data.Long(kRectLeft), top = data.Long(kRectTop);
    return {Twips(static_cast<double>(left)), Twips(static_cast<double>(top)),
            Twips(static_cast<double>(left + data.Long(kRectWidth))),
            Twips(static_cast<double>(top + data.Long(kRectHeight)))};
}

// A shape box has to run from left to right and top to bottom, so the line's direction is carried
// by the flip properties instead. From (100,50) to (20,80) the box spans 20 to 100 across and 50
// to 80 down (before conversion), with fFlipH 1 and fFlipV 0.
void WriteLineSegment(std::string& body, const RtfObjectData& data, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      bool behindDocument, ShapeShadow shadow)
{
    int32_t left = Twips(x1), top = Twips(y1), right = Twips(x2), bottom = Twips(y2);
    // Both flips must be taken before the swaps, which destroy the original order.
    const bool flipH = right < left;
    const bool flipV = bottom < top;
    if (flipH) std::swap(left, right);
    if (flipV) std::swap(top, bottom);
    AppendF(
        body,
        "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr0\\shpbxpage\\shpbypage "
        "\\shpz0 {\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn fFlipH}{\\sv %d}}{\\sp{\\sn fFlipV}{\\sv %d}}"
        "{\\sp{\\sn lineColor}{\\sv %d}}{\\sp{\\sn lineWidth}{\\sv %d}}{\\sp{\\sn lineDashing}{\\sv %d}}%s%s} }\r\n",
        left, top, right, bottom, flipH ? 1 : 0, flipV ? 1 : 0, data.Long(kRectBorderColor),
        LineEmu(data.Long(kRectBorderWidth)), LineDashing(data.Long(kRectBorderStyle)),
        behindDocument ? "{\\sp{\\sn fBehindDocument}{\\sv 1}}" : "", ShadowProperties(shadow).c_str());
}

// Draws the rectangle's diagonal from its left top point. A negative width or height makes the
// line run the other way, which WriteLineSegment turns into a flip.
void WriteLineShape(std::string& body, const RtfObjectData& data)
{
    const int64_t left = data.Long(kRectLeft), top = data.Long(kRectTop);
    const int64_t right = left + data.Long(kRectWidth), bottom = top + data.Long(kRectHeight);
    WriteLineSegment(body, data, static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                     static_cast<int32_t>(bottom), true, ShadowOf(data));
}

void WritePolyShape(std::string& body, const RtfObjectData& data, bool closed)
{
    const int32_t count = data.Long(kPolyPointCount);
    // Fewer than three points write nothing. This also stops a negative count before it is cast
    // for the reservation, and guarantees the first two points read below.
    if (count <= 2) return;
    std::vector<std::pair<int32_t, int32_t>> points;
    points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        points.emplace_back(TwipsByProduct(data.IndexedLong(kPolyPointX, i)),
                            TwipsByProduct(data.IndexedLong(kPolyPointY, i)));
    // The box spans the first two vertices only; the others may lie outside it.
    const int32_t left = std::min(points[0].first, points[1].first), right = std::max(points[0].first, points[1].first);
    const int32_t top = std::min(points[0].second, points[1].second),
                  bottom = std::max(points[0].second, points[1].second);
    AppendF(body,
            "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr0\\shpbxpage\\shpbypage \\shpz0"
            "{\\sp{\\sn shapeType}{\\sv 0}}{\\sp{\\sn geoRight}{\\sv %d}}{\\sp{\\sn geoBottom}{\\sv %d}}",
            left, top, right, bottom, right - left, bottom - top);
    // The count leads the list and must match the number of pairs that follow it.
    AppendF(body, "{\\sp{\\sn pVerticies}{\\sv 8; %d;", count);
    // Vertices are relative to the box's corner. With twips (100,100), (300,200) and (50,400) the
    // box is 100 to 300 by 100 to 200, and the pairs are (0,0), (200,100) and (-50,300): the last
    // lies outside the box.
    for (size_t i = 0; i < points.size(); ++i)
        AppendF(body, i ? ";(%d,%d)" : "(%d,%d)", points[i].first - left, points[i].second - top);
    // Ends the vertex property. A closed shape has no segment list, while an open one gives its
    // number of lines, 3 for 4 points.
    body += "}}";
    // An open line's path: a move, the lines, the end. not a command id: RTF path segment codes
    if (!closed) AppendF(body, "{\\sp{\\sn pSegmentInfo}{\\sv 2;5;16384;44032;%d;44032;32768}}", count - 1);
    // The inside is never filled, not even for a closed polygon.
    AppendF(body,
            "{\\sp{\\sn fFilled}{\\sv 0}} {\\sp{\\sn lineColor}{\\sv %d }}{\\sp{\\sn lineType}{\\sv 0}}"
            "{\\sp{\\sn lineWidth}{\\sv %d}}{\\sp{\\sn lineDashing}{\\sv %d }}%s} }\r\n",
            data.Long(kRectBorderColor), LineEmu(data.Long(kRectBorderWidth)), LineDashing(data.Long(kRectBorderStyle)),
            ShadowProperties(ShadowOf(data)).c_str());
}

void WriteRectShape(std::string& body, const RtfObjectData& data, int32_t kind)
{
    // Kind 5 is tested first, so the rounded flag has no effect on an ellipse.
    const int32_t shapeType = kind == 5 ? 3 : data.Long(kRectRounded) ? 2 : 1;
    const int32_t background = data.Long(kRectBackgroundColor);
    // A negative background means no colour of its own and is written as white, 16777215 or
    // 0xFFFFFF.
    const int32_t fillBack = background < 0 ? 16777215 : background;
    const int32_t pattern = data.Long(kRectForegroundPattern);
    // A solid fill (16) shows the background colour; every other code draws in the foreground
    // colour over the background.
    const int32_t fill = pattern == 16 ? fillBack : data.Long(kRectForegroundColor);
    const ShapeBox box = BoxOf(data);
    // The fill picture carries no image data; the \bliptag is the part that changes with the
    // pattern.
    AppendF(
        body,
        "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr0\\shpbxpage\\shpbypage \\shpz0\r\n"
        "{\\sp{\\sn shapeType}{\\sv\t%d}}{\\sp{\\sn fillType}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv %d }}"
        "{\\sp{\\sn fillBackColor}{\\sv %d }}{\\sp{\\sn fillBlip}{\\sv {\\pict\\picscalex-1\\picscaley-1\\piccropl0"
        "\\piccropr0\\piccropt0\\piccropb0\\picw0\\pich0\\picwgoal0\\pichgoal0\\wmetafile8\\bliptag%d}\r\n"
        "}}{\\sp{\\sn lineColor}{\\sv %d }}{\\sp{\\sn lineWidth}{\\sv %d}}{\\sp{\\sn lineDashing}{\\sv %d }}"
        "%s}}\r\n\r\n",
        box.left, box.top, box.right, box.bottom, shapeType, fill, fillBack, BlipTagOf(pattern),
        data.Long(kRectBorderColor), LineEmu(data.Long(kRectBorderWidth)), LineDashing(data.Long(kRectBorderStyle)),
        ShadowProperties(ShadowOf(data)).c_str());
}

} // namespace richlet

/*
 * Strokes an arrow line and its heads with geometric pens. The shape is computed in logical units,
 * and each part is converted to device pixels just before a scope switches the mapping, since
 * points converted afterwards would keep their logical values. Heads come first with a solid pen
 * of their own, then the line with the record's style. The annotation line draws with the same
 * pen, width and head helpers.
 */
#include "addins/oddments/lines/ArrowLineDrawing.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <cstdlib>

int DeviceLineWidth(plat::DeviceContext* dc, int32_t logicalWidth)
{
    plat::Size width{logicalWidth, 0};
    dc->LPtoDP(&width);
    // The absolute value covers mappings whose x axis is mirrored.
    return std::abs(width.cx);
}

bool CreateLinePen(plat::Pen& pen, int32_t style, int deviceWidth, COLORREF colour)
{
    // A style out of range leaves the pen untouched, and callers draw nothing with it.
    if (style < plat::PS_SOLID || style > plat::PS_NULL) return false;
    const plat::LogBrush brush{plat::BS_SOLID, colour, 0};
    pen = plat::Pen(plat::PS_GEOMETRIC | plat::PS_JOIN_MITER | static_cast<int>(style), deviceWidth, brush);
    return true;
}

void DrawArrowHead(plat::DeviceContext* dc, const ArrowHeadPoints& head, int32_t type, COLORREF colour)
{
    if (type < 0 || type > 2) return;
    plat::Point points[3] = {head.side1, head.tip, head.side2};
    dc->LPtoDP(points, 3);
    LineStrokeScope deviceUnits(dc);
    plat::Brush fill(colour);
    if (type == 0) dc->SelectObject(&fill);
    else if (type == 1) dc->SelectStockObject(plat::NULL_BRUSH);
    // Inside a path the two sides are joined at the tip with the pen's mitre; lines stroked singly
    // would not be.
    dc->BeginPath();
    dc->MoveTo(points[0]);
    dc->LineTo(points[1]);
    dc->LineTo(points[2]);
    if (type != 2) dc->CloseFigure();
    dc->EndPath();
    if (type == 0) dc->StrokeAndFillPath();
    else dc->StrokePath();
}

void DrawArrowLine(plat::DeviceContext* dc, const ArrowLineRecord& r)
{
    if (!dc) return;
    const int width = DeviceLineWidth(dc, r.lineWidth);
    const ArrowLineShape shape = ArrowLineShapeOf(r);
    {
        // Always solid, so a dashed line does not break up the outline of its heads.
        plat::Pen headPen;
        if (!CreateLinePen(headPen, plat::PS_SOLID, width, r.lineColour)) return;
        plat::Pen* old = dc->SelectObject(&headPen);
        if (shape.startHead) DrawArrowHead(dc, *shape.startHead, r.arrowType, r.lineColour);
        if (shape.endHead) DrawArrowHead(dc, *shape.endHead, r.arrowType, r.lineColour);
        dc->SelectObject(old);
    }
    plat::Pen linePen;
    if (!CreateLinePen(linePen, r.lineStyle, width, r.lineColour)) return;
    plat::Point ends[2] = {shape.lineStart, shape.lineEnd};
    dc->LPtoDP(ends, 2);
    plat::Pen* old = dc->SelectObject(&linePen);
    {
        LineStrokeScope deviceUnits(dc);
        dc->BeginPath();
        dc->MoveTo(ends[0]);
        dc->LineTo(ends[1]);
        dc->EndPath();
        dc->StrokePath();
    }
    dc->SelectObject(old);
}

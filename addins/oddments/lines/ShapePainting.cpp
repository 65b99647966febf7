/*
 * Draws circles and curves in two layers, the pattern first and the pen line over it. PaintCircle
 * and PaintCurve turn a record's geometry into points and pass them to the outline functions,
 * which can also be called with ready points. FillOutline gets the logical points, whereas the
 * stroke uses a copy converted to device units.
 */
#include "addins/oddments/lines/ShapePainting.h"

#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/CCurveKind.h"
#include "addins/oddments/lines/CircleShape.h"
#include "addins/oddments/lines/OutlineFill.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

void PaintCircle(plat::DeviceContext* dc, IFileComponent* document, const CircleStyle& style,
                 const CircleGeometry& geometry, int32_t subType)
{
    PaintCircleOutline(dc, document, style, CircleOutlineOf(geometry, subType).points, subType);
}

void PaintCircleOutline(plat::DeviceContext* dc, IFileComponent* document, const CircleStyle& style,
                        const std::vector<plat::Point>& outline, int32_t subType)
{
    if (!dc || outline.size() < 2) return;
    const bool arc = subType == kCircleArc;
    // An arc is open, so it gets neither a fill nor the closing edge that Polygon adds below.
    if (!arc && style.pattern >= 0)
        FillOutline(dc, document, outline, style.pattern, style.fillForeground, style.fillBackground);
    plat::Pen pen;
    if (!CreateLinePen(pen, style.lineStyle, DeviceLineWidth(dc, style.lineWidth), style.lineColour)) return;
    std::vector<plat::Point> points = outline;
    // Converted before LineStrokeScope is set up, while the caller's mapping holds. The pen is
    // declared ahead of the scope and so outlives it.
    dc->LPtoDP(points.data(), static_cast<int>(points.size()));
    LineStrokeScope deviceUnits(dc);
    // Polygon fills with the current brush; the null brush keeps the pattern below it visible.
    dc->SelectStockObject(plat::NULL_BRUSH);
    dc->SelectObject(&pen);
    if (arc) dc->Polyline(points.data(), static_cast<int>(points.size()));
    else dc->Polygon(points.data(), static_cast<int>(points.size()));
}

void PaintCurve(plat::DeviceContext* dc, IFileComponent* document, const CurveStyle& style,
                const std::vector<plat::Point>& controls)
{
    if (!dc || controls.empty()) return;
    PaintCurveOutline(dc, document, style, CCurveKind::DrawnPoints(style, controls));
}

void PaintCurveOutline(plat::DeviceContext* dc, IFileComponent* document, const CurveStyle& style,
                       const std::vector<plat::Point>& drawn)
{
    if (!dc || drawn.empty()) return;
    if (style.pattern >= 0 && style.closed)
        FillOutline(dc, document, drawn, style.pattern, style.fillForeground, style.fillBackground);
    plat::Pen pen;
    if (!CreateLinePen(pen, style.lineStyle, DeviceLineWidth(dc, style.lineWidth), style.lineColour)) return;
    std::vector<plat::Point> points = drawn;
    dc->LPtoDP(points.data(), static_cast<int>(points.size()));
    LineStrokeScope deviceUnits(dc);
    dc->SelectObject(&pen);
    // Polyline does not join the last point to the first, so a closed curve looks closed when its
    // drawn points end where they began.
    dc->Polyline(points.data(), static_cast<int>(points.size()));
}

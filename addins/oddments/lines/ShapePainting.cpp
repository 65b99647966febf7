#include "addins/oddments/lines/ShapePainting.h"

#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/CCurveKind.h"
#include "addins/oddments/lines/CircleShape.h"
#include "addins/oddments/lines/OutlineFill.h"
#include "common/DeviceUnitsScope.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

void PaintCircle(plat::DeviceContext* dc, IFileComponent* document, const CircleStyle& style,
                 const CircleGeometry& geometry, int32_t subType)
{
    std::vector<plat::Point> points = CircleOutlineOf(geometry, subType).points;
    if (!dc || points.size() < 2) return;
    const bool arc = subType == kCircleArc;
    if (!arc && style.pattern >= 0)
        FillOutline(dc, document, points, style.pattern, style.fillForeground, style.fillBackground);
    plat::Pen pen;
    if (!CreateLinePen(pen, style.lineStyle, DeviceLineWidth(dc, style.lineWidth), style.lineColour)) return;
    dc->LPtoDP(points.data(), static_cast<int>(points.size()));
    DeviceUnitsScope deviceUnits(dc);
    dc->SelectStockObject(plat::NULL_BRUSH);
    dc->SelectObject(&pen);
    if (arc) dc->Polyline(points.data(), static_cast<int>(points.size()));
    else dc->Polygon(points.data(), static_cast<int>(points.size()));
}

void PaintCurve(plat::DeviceContext* dc, IFileComponent* document, const CurveStyle& style,
                const std::vector<plat::Point>& controls)
{
    if (!dc || controls.empty()) return;
    std::vector<plat::Point> drawn = CCurveKind::DrawnPoints(style, controls);
    if (style.pattern >= 0 && style.closed)
        FillOutline(dc, document, drawn, style.pattern, style.fillForeground, style.fillBackground);
    plat::Pen pen;
    if (!CreateLinePen(pen, style.lineStyle, DeviceLineWidth(dc, style.lineWidth), style.lineColour)) return;
    dc->LPtoDP(drawn.data(), static_cast<int>(drawn.size()));
    DeviceUnitsScope deviceUnits(dc);
    dc->SelectObject(&pen);
    dc->Polyline(drawn.data(), static_cast<int>(drawn.size()));
}

#pragma once
// Drawing an arrow line record into a device context: geometry in the context's logical
// units, strokes in device pixels under a one-to-one mapping.

#include "addins/oddments/api/LineKindRecords.h"
#include "addins/oddments/lines/ArrowLineShape.h"
#include "common/DeviceUnitsScope.h"
#include "platform/gdi/GdiTypes.h"

namespace plat {
class DeviceContext;
class Pen;
} // namespace plat

void DrawArrowLine(plat::DeviceContext* dc, const ArrowLineRecord& record);

// One head in device pixels with the selected pen: type 0 filled in colour, 1 outlined,
// 2 two open strokes; other types draw nothing. The context's mapping is left as it was.
void DrawArrowHead(plat::DeviceContext* dc, const ArrowHeadPoints& head, int32_t type, COLORREF colour);
// A geometric pen of the pen style, device width and colour, with mitred joins.
bool CreateLinePen(plat::Pen& pen, int32_t style, int deviceWidth, COLORREF colour);
// Device units for stroking a line kind: mitred joins are cut only where they would reach
// beyond 100 line widths, so sharp arrow heads and corners keep their points.
class LineStrokeScope : public DeviceUnitsScope {
public:
    explicit LineStrokeScope(plat::DeviceContext* dc) : DeviceUnitsScope(dc) { dc->SetMiterLimit(100.0f); }
};
// The logical line width in device pixels along x.
int DeviceLineWidth(plat::DeviceContext* dc, int32_t logicalWidth);

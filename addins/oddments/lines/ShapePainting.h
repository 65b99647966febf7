#pragma once
// Painting a circle and a curve from their records: the pattern fill through the document's
// utility component (none without a document), then the outline with a geometric pen, in
// one polygon or polyline call.

#include "addins/oddments/api/LineKindRecords.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct IFileComponent;
namespace plat {
class DeviceContext;
}

void PaintCircle(plat::DeviceContext* dc, IFileComponent* document, const CircleStyle& style,
                 const CircleGeometry& geometry, int32_t subType);
// The same from outline points already made for the geometry (CircleOutlineOf).
void PaintCircleOutline(plat::DeviceContext* dc, IFileComponent* document, const CircleStyle& style,
                        const std::vector<plat::Point>& outline, int32_t subType);
void PaintCurve(plat::DeviceContext* dc, IFileComponent* document, const CurveStyle& style,
                const std::vector<plat::Point>& controls);
// The same from the drawn points already made for the controls (CCurveKind::DrawnPoints).
void PaintCurveOutline(plat::DeviceContext* dc, IFileComponent* document, const CurveStyle& style,
                       const std::vector<plat::Point>& drawn);

#pragma once
// Painting a circle and a curve from their records: the pattern fill through the document's
// utility component (none without a document), then the outline with a geometric pen.

#include "addins/oddments/api/LineKindRecords.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct IFileComponent;
namespace plat {
class DeviceContext;
}

void PaintCircle(plat::DeviceContext* dc, IFileComponent* document, const CircleStyle& style,
                 const CircleGeometry& geometry, int32_t subType);
void PaintCurve(plat::DeviceContext* dc, IFileComponent* document, const CurveStyle& style,
                const std::vector<plat::Point>& controls);

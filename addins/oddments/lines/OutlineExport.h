#pragma once
// Exporting the outline a circle or a curve draws, as the filters' own vector shapes: the
// points as drawn, the pen, and a solid fill where the shape is filled. A closed outline
// ends on its first point, so the host hands it on as a polygon and an open one as a
// polyline.

#include "platform/com/Dispatch.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <vector>

struct OutlineExportStyle {
    int32_t lineStyle = 0; // pen style; 5 draws no line
    int32_t lineWidth = 0;
    uint32_t lineColour = 0;
    int32_t fill = -2; // solid fill colour; negative: not filled
};

// Writes AddinsObjectID exportId, the outline moved by (dx, dy) and the style into the
// export data object. An open outline is never filled. E_FAIL without data or points.
HRESULT FillOutlineExportData(IDispatch* exportData, long exportId, std::vector<plat::Point> outline, bool closed,
                              const OutlineExportStyle& style, LONG dx, LONG dy);

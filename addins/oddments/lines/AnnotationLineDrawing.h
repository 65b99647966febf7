#pragma once
// Drawing an annotation line: a polyline through its vertices, inner corners optionally
// rounded by Bézier arcs, a head at the last vertex. Geometry in the context's logical
// units, strokes in device pixels; one geometric pen serves line and head.

#include "addins/oddments/api/LineKindRecords.h"
#include "addins/oddments/lines/ArrowLineShape.h"

#include <utility>
#include <vector>

namespace plat {
class DeviceContext;
}

// Where the rounded corner at c begins and ends: min(size, half the segment) from c on
// each side, towards p and towards q.
std::pair<plat::Point, plat::Point> RoundedCornerEnds(plat::Point p, plat::Point c, plat::Point q, double size);

// The head at the last vertex and where the line then ends (at the base for solid and
// hollow heads). At least two vertices.
struct AnnotationLineEnd {
    ArrowHeadPoints head;
    plat::Point lineEnd;
};
AnnotationLineEnd AnnotationLineEndOf(const AnnotationLineRecord& record, const std::vector<plat::Point>& vertices);

// Nothing with fewer than two vertices.
void DrawAnnotationLine(plat::DeviceContext* dc, const AnnotationLineRecord& record,
                        const std::vector<plat::Point>& vertices);

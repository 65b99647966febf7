#pragma once
// Interactive creation of an annotation line, click by click: each click adds a vertex
// (none when it falls on the last one), the finish hands the vertices over as a movable
// block {count, vertices}; a single click gives a second vertex 1000 units to its right.

#include "addins/api/IAddInLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct IFileComponent;

class AnnotationLineCreateTracker {
public:
    // Begins a new line: no vertices yet.
    void Reset() { m_vertices.clear(); }
    // Always 0: the designer ends the creation.
    LONG ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y, CreationFeedback* feedback);
    void MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback);
    // The caller owns the block; null when it cannot be had. The vertices are forgotten.
    plat::HGLOBAL Finish();

private:
    plat::Point Snapped(IFileComponent& document, LONG x, LONG y) const;

    std::vector<plat::Point> m_vertices;
    plat::Point m_end;
};

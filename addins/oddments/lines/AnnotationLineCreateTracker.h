#pragma once
// Interactive creation of an annotation line, click by click: each click adds a vertex
// (none when it falls on the last one), the finish hands the vertices over as a movable
// block {count, vertices}; a single click gives a second vertex 1000 units to its right.
// A grey line through the vertices and the mouse follows over the view as an exclusive-or
// rubber band.

#include "addins/api/IAddInLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct IFileComponent;

class AnnotationLineCreateTracker {
public:
    // Begins a new line: no vertices yet.
    void Reset()
    {
        m_vertices.clear();
        m_bandShown = false;
    }
    // Always 0: the designer ends the creation.
    LONG ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y, CreationFeedback* feedback);
    void MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback);
    // Removes the rubber band; the caller owns the block; null when it cannot be had. The
    // vertices are forgotten.
    plat::HGLOBAL Finish(IFileComponent* document);

private:
    // Draws the band through the vertices and the end, showing or removing it.
    void ToggleRubberBand(IFileComponent& document);

    std::vector<plat::Point> m_vertices;
    plat::Point m_end;
    bool m_bandShown = false;
};

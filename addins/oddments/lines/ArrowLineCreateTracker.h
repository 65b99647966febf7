#pragma once
// Interactive creation of an arrow line: press, drag and release (mode 0) or a click at
// each end (mode 1). Points arrive in view pixels and are snapped by the creation
// document; the finish hands the two ends over in a 16-byte movable block. A grey arrow
// follows the mouse over the view as an exclusive-or rubber band.

#include "addins/api/IAddInLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

struct IFileComponent;

class ArrowLineCreateTracker {
public:
    // 1 when the creation is complete.
    LONG ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y, CreationFeedback* feedback);
    void MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback);
    // Removes the rubber band and returns {start x, start y, end x, end y}; null when the
    // block cannot be had. The caller owns it.
    plat::HGLOBAL Finish(IFileComponent* document);

private:
    // Draws the rubber band at the current ends, showing or removing it.
    void ToggleRubberBand(IFileComponent& document);

    bool m_started = false;
    bool m_bandShown = false;
    plat::Point m_start;
    plat::Point m_end;
};

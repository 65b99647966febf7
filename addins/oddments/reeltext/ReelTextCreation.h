#pragma once
// Creating a rotated text with the mouse: the first click starts a level box, a drag or a
// second click sets its opposite corner; a click without dragging in creation mode 0 makes
// a box of 1500 x 400 units. The result is the box's eight points as a creation block
// {count 8, points[8]}. A grey frame follows the mouse over the view as an exclusive-or
// rubber band.

#include "addins/api/IAddInLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct IFileComponent;

class ReelTextCreationTracker {
public:
    static constexpr plat::Size kClickBox{1500, 400};

    // Returns 1 when the creation is complete, else 0.
    LONG ButtonDown(IFileComponent* document, std::vector<plat::Point>& points, LONG x, LONG y,
                    CreationFeedback* feedback);
    void MouseMove(IFileComponent* document, LONG x, LONG y, CreationFeedback* feedback);
    // Removes the frame and returns the 68-byte creation block; null without a collected
    // point or when it cannot be made. The point array is emptied.
    plat::HGLOBAL Finish(IFileComponent* document, LONG mode, std::vector<plat::Point>& points);

private:
    // Draws the frame from the first point to the end, showing or removing it.
    void ToggleFrame(IFileComponent* document);

    plat::Point m_start;
    plat::Point m_end;
    bool m_frameShown = false;
};

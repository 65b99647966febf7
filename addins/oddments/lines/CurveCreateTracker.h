#pragma once
// Interactive creation of a curve, click by click: each click adds a control point (none when
// it falls on the last one); the designer ends the creation, and the finish hands the points
// over as a movable block {count, points}. A single click gets a second point 1000 units to
// its right. While the mouse moves, the control polygon through the clicks and the mouse and
// the smooth curve a new curve would draw through them follow it over the view; each image
// is drawn inverting, so drawing it again removes it.

#include "addins/api/IAddInLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <optional>
#include <vector>

struct IFileComponent;

class CurveCreateTracker {
public:
    // Begins a new curve: no clicks yet.
    void Reset();
    // Always 0: the designer ends the creation.
    LONG ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y, CreationFeedback* feedback);
    void MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback);
    // Removes the feedback; the caller owns the block; null without a click or when no block
    // can be had. The clicks are forgotten.
    plat::HGLOBAL Finish(IFileComponent* document);

private:
    // Replaces the image shown by the one through the clicks and the mouse point; false when
    // the view lends no context.
    bool ShowAtMouse(IFileComponent& document);

    std::vector<plat::Point> m_clicks;
    plat::Point m_current;
    std::optional<std::vector<plat::Point>> m_shown; // the control points of the image shown
};

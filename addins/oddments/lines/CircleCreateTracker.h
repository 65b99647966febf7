#pragma once
// Interactive creation of a circle, click by click: the centre, a point of the first axis and
// one giving the second axis's length; an arc, pie or chord then takes its start and its end
// on the outline. The third click completes a whole ellipse, the fifth the other sub-types.
// The finish hands over the movable block {sub-type, eight points} that the circle's InitNew
// reads. A grey line from the centre, then the outline of the shape, follows the mouse over
// the view as an exclusive-or rubber band; grey guides mark the axes an arc is measured on.

#include "addins/api/IAddInLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <optional>
#include <vector>

struct IFileComponent;
namespace plat {
class DeviceContext;
}

class CircleCreateTracker {
public:
    // Begins a new circle: no clicks yet.
    void Reset();
    // 1 when this click completes the shape, else 0. subType is the library's create sub-type.
    LONG ButtonDown(IFileComponent& document, LONG mode, LONG subType, LONG x, LONG y, CreationFeedback* feedback);
    void MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback);
    // Removes the rubber band and the guides; the caller owns the block. Null when the clicks
    // do not make a shape (fewer than three, or an arc without its end) or no block can be
    // had. The clicks are forgotten.
    plat::HGLOBAL Finish(IFileComponent* document);

private:
    // What the rubber band shows: the clicks at the time and the mouse point.
    struct Band {
        size_t clicks = 0;
        plat::Point current;
    };
    int ClicksToComplete() const;
    // One click of ButtonDown: 1 when it completes the shape.
    LONG TakeClick(IFileComponent& document, LONG mode, LONG subType, LONG x, LONG y, CreationFeedback* feedback);
    // Puts the band for the present clicks and mouse point in place of the one shown.
    void MoveBand(IFileComponent& document);
    void DrawBand(plat::DeviceContext& dc, const Band& band) const;

    std::vector<plat::Point> m_clicks;
    plat::Point m_current;
    int32_t m_subType = 0;
    std::optional<Band> m_shown;
    std::vector<std::pair<plat::Point, plat::Point>> m_guides; // shown until the finish
};

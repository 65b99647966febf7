#pragma once
// Creating a circle text with the mouse: press, drag and release a rectangle (a second
// press completes a held creation). Points arrive in view pixels and are snapped by the
// creation document; a click without a drag in mode 0 makes a square of 1100 units. The
// finish hands the two corners over as a 68-byte creation block {count 2, points}. The
// designer's view draws the rubber band from the feedback.

#include "addins/api/IAddInLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <optional>

struct IFileComponent;

class CircleTextCreateTracker {
public:
    static constexpr LONG kClickSize = 1100;

    // 1 when the creation is complete (a second press), else 0.
    LONG ButtonDown(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback);
    void MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback);
    // The creation block, owned by the caller; null without a start or when it cannot be
    // had. The recorded points are cleared either way.
    plat::HGLOBAL Finish(LONG mode);

private:
    std::optional<plat::Point> m_start;
    plat::Point m_current;
};

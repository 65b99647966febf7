#pragma once
// A scoped guard that narrows the clipping of a device context to a rectangle in the
// logical units of its attribute context (optionally with rounded corners) and puts the
// previous clipping back, "no clip" included, when it goes out of scope. In a print
// preview, where output and attribute contexts differ, both are clipped and restored.

#include "platform/com/ComBase.h"
#include "platform/gdi/Region.h"

#include <optional>

namespace plat {
class DeviceContext;
}

class CQorClipRect {
public:
    // sides and corners are the masks of CreateRoundCornerRgn: sides 1 left, 2 right,
    // 4 top, 8 bottom; corners 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right.
    // A plain rectangle: sides 15, corners 0, rounded FALSE. An inactive guard does nothing.
    CQorClipRect(plat::DeviceContext* dc, int left, int top, int right, int bottom, UINT sides = 15, UINT corners = 0,
                 BOOL rounded = FALSE, int radiusX = 0, int radiusY = 0, BOOL active = TRUE);
    ~CQorClipRect();
    CQorClipRect(const CQorClipRect&) = delete;
    CQorClipRect& operator=(const CQorClipRect&) = delete;

private:
    // The clip state of one raw context as it was found: whether it was read, and the
    // region when there was one.
    struct SavedClip {
        bool read = false;
        std::optional<plat::Region> region;
    };

    plat::DeviceContext* m_dc;
    bool m_active;
    SavedClip m_attribute;
    SavedClip m_output;
};

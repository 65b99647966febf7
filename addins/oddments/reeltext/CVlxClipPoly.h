#pragma once
// A scoped guard that narrows a device context's clipping to a polygon given in the logical
// units of its attribute context and puts the previous clipping back ("no clip" included)
// when it goes out of scope. In a print preview, where the output context differs from the
// attribute context, the output context is narrowed to the same polygon at its own scale.

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <memory>

namespace plat {
class DeviceContext;
}

class CVlxClipPoly {
public:
    // Fewer than three points: the guard does nothing.
    CVlxClipPoly(plat::DeviceContext* dc, const plat::Point* points, int count);
    ~CVlxClipPoly();
    CVlxClipPoly(const CVlxClipPoly&) = delete;
    CVlxClipPoly& operator=(const CVlxClipPoly&) = delete;

private:
    plat::DeviceContext* m_dc = nullptr; // null when the guard did nothing
    bool m_outputSaved = false;
    std::unique_ptr<plat::Region> m_attributeClip; // null: there was no clip
    std::unique_ptr<plat::Region> m_outputClip;
};

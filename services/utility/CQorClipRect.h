#pragma once
// The border picker's clip guard: narrows a context's clip to a rectangle (logical
// units, right and bottom edges inside) and puts the old clip back when destroyed.

#include "platform/gdi/Region.h"

#include <memory>

namespace plat { class DeviceContext; }

namespace utility {

class CQorClipRect {
public:
    CQorClipRect(plat::DeviceContext* dc, long left, long top, long right, long bottom);
    ~CQorClipRect();
    CQorClipRect(const CQorClipRect&) = delete;
    CQorClipRect& operator=(const CQorClipRect&) = delete;

private:
    plat::DeviceContext* m_dc;
    std::unique_ptr<plat::Region> m_saved; // null: there was no clip
};

} // namespace utility

#pragma once
// IStaticObject: the label's own option and the text part of the designer's move and
// resize feedback.

#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

namespace plat {
class DeviceContext;
}

struct IStaticObject : IUnknown {
    virtual HRESULT GetLabelOption(LONG* out) = 0;      // 3: E_FAIL for a null pointer
    virtual HRESULT SetLabelOption(const LONG* in) = 0; // 4
    // 5: draws the text as it would stand with the rectangle moved (handle 0, by (x, y)) or
    // resized (handles 1-8, to the point); the object is unchanged. reserved must be 0.
    virtual HRESULT MoveHandle(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, LONG reserved) = 0;
};

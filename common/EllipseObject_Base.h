#pragma once
// Object proxy of the ellipse (kind 5).

#include "common/RectObject_Base.h"

class CEllipseObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CEllipseObject_Base)
public:
    // Inside the ellipse of the rectangle grown as the rectangle's, in view pixels.
    BOOL HitTest(LONG x, LONG y) override;
};

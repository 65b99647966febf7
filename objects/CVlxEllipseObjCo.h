#pragma once
// The ellipse (kind 5): a rectangle object whose shape is the ellipse inscribed in its
// rectangle. It keeps the rectangle's record, property interfaces, bounds and copying;
// its own drawing, shadow and region are not built yet, so it draws nothing.

#include "objects/CVlxRectObjCo.h"

class CVlxEllipseObjCo : public CVlxRectObjCo {
public:
    HRESULT Draw(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return E_FAIL; }
    HRESULT PrintContent(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return E_FAIL; }
    HRESULT Print(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return E_FAIL; }
    HRESULT AddToRegion(plat::Region*) override { return E_FAIL; }
};

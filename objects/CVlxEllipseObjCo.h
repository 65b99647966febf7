#pragma once
// The ellipse (kind 5): a rectangle object whose shape is the ellipse inscribed in its
// rectangle. It keeps the rectangle's record, property interfaces, bounds and copying,
// and draws, shadows and covers the ellipse instead. The rectangle block's sides and
// rounded corners are kept but do not shape it.

#include "objects/CVlxRectObjCo.h"

class CVlxEllipseObjCo : public CVlxRectObjCo {
public:
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT AddToRegion(plat::Region* region) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

private:
    // Fills (when fill is given and fills something) and outlines the ellipse of area
    // (logical units) with the outline style.
    void PaintEllipse(plat::DeviceContext* dc, const plat::Rect& area, const plat::Rect& clip, const FillBlock* fill,
                      const LineStyleBlock& outline);
};

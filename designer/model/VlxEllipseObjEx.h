#pragma once
// The ellipse's extension: elliptic feedback, with measure lines that run past the ellipse
// on both axes, and the background and position pages without the border pattern page.

#include "designer/model/VlxRectObjEx.h"

struct RectData;

class CVlxEllipseObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxEllipseObjEx)
public:
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;
    // Its outline is an ellipse.
    bool GetOutlineRect(plat::Rect*) override { return false; }
    void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                            VlxMeasureLineList* lines) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;

private:
    void DrawEllipseFeedback(plat::DeviceContext* dc, const plat::Rect& rect, const RectData& data, bool fill,
                             bool xorPen);
};

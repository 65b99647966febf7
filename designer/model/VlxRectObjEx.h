#pragma once
// The extension of the rectangle and of every rectangle-shaped kind: it keeps the core's
// position in step with the rectangle, carries the text format over when converting, and
// takes the background, border-and-pattern and position pages.

#include "designer/model/VlxObjBaseEx.h"

class CVlxRectObjEx : public CVlxObjBaseEx {
    VLX_DECLARE_SERIAL(CVlxRectObjEx)
public:
    // The rectangle into the core, at least one unit wide and high.
    void UpdatePosition() override;
    // The base move with one lookup of the rectangle data, which also gives the position.
    // Kinds that keep more than the core's position in step (UpdatePosition overridden) take
    // the base move instead.
    void OffsetBy(LONG dx, LONG dy) override;
    // The same move in one call to the core where it moves itself (IRectMove). Kinds that
    // override OffsetBy take the base one.
    void OffsetByWithAreas(LONG dx, LONG dy, VlxMoveAreas* areas) override;
    // The rectangle of the object's rectangle data: its outline-mode move outline.
    bool GetOutlineRect(plat::Rect* rect) override;
    void CopyAttributesFrom(CVlxObjectBase* source) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;

private:
    void SetPositionFrom(plat::Rect r);
};

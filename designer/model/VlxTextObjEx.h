#pragma once
// The extensions of the text kinds: the label, the edit field and the combo box. All three
// carry their text over when converted, take their text pages and grow to hold their text
// margins; the label also shows its text in the feedback, keeps its stored font in step
// with its text and shows the text cursor inside its frame.

#include "designer/model/VlxRectObjEx.h"

class CVlxTextObjEx : public CVlxRectObjEx {
public:
    void CopyAttributesFrom(CVlxObjectBase* source) override;

protected:
    // Grows the rectangle to the text margins + 50 units each way; marks the sheet and
    // updates the position when it did.
    void FitToTextMargins(CVlxPropertySheet* sheet);
};

class CVlxStaticObjEx : public CVlxTextObjEx {
    VLX_DECLARE_SERIAL(CVlxStaticObjEx)
public:
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;
    void DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                            VlxMeasureLineList* lines) override;
    // The stored font from the text's live character format.
    void Refresh() override;
    BOOL SetTrackCursor(LONG hit) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
};

class CVlxEditObjEx : public CVlxTextObjEx {
    VLX_DECLARE_SERIAL(CVlxEditObjEx)
public:
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
};

class CVlxComboObjEx : public CVlxTextObjEx {
    VLX_DECLARE_SERIAL(CVlxComboObjEx)
public:
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
};

// The label's inner area: its rectangle less half its border width, at least 40 units, on
// every side. Clicks and the text cursor act only there.
plat::Rect LabelInnerRect(CVlxObjectBase* label);

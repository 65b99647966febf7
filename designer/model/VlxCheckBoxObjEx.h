#pragma once
// The check box's extension: its box never grows past the smaller side of its rectangle,
// and its rectangle never shrinks below the box.

#include "designer/model/VlxRectObjEx.h"

class CVlxCheckBoxObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxCheckBoxObjEx)
public:
    void SetBounds(LONG hit, LONG x, LONG y) override;
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
};

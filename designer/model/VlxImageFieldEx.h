#pragma once
// The image field's extension: the image field and field data pages besides the rectangle's.

#include "designer/model/VlxRectObjEx.h"

class CVlxImageFieldEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxImageFieldEx)
public:
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
};

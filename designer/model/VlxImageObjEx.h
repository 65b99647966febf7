#pragma once
// The image's extension: the image page besides the rectangle's. Its move feedback is the
// rectangle's.

#include "designer/model/VlxRectObjEx.h"

class CVlxImageObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxImageObjEx)
public:
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
};

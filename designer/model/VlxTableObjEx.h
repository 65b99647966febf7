#pragma once
// The table's extension. For now it edits the object as its base does.

#include "designer/model/VlxRectObjEx.h"

class CVlxTableObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxTableObjEx)
};

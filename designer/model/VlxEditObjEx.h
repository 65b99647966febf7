#pragma once
// The edit field's extension. For now it edits the object as its base does.

#include "designer/model/VlxRectObjEx.h"

class CVlxEditObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxEditObjEx)
};

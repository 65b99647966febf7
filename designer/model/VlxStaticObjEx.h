#pragma once
// The label's extension. For now it edits the object as its base does.

#include "designer/model/VlxRectObjEx.h"

class CVlxStaticObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxStaticObjEx)
};

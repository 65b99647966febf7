#pragma once
// The OLE object's extension. For now it edits the object as its base does.

#include "designer/model/VlxRectObjEx.h"

class CVlxOleObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxOleObjEx)
};

#pragma once
// The combo box's extension. For now it edits the object as its base does.

#include "designer/model/VlxRectObjEx.h"

class CVlxComboObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxComboObjEx)
};

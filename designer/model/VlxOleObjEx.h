#pragma once
// The OLE object's extension: its own context menu, and clones that share the container
// item, which then follows the clone.

#include "designer/model/VlxRectObjEx.h"

class CVlxOleObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxOleObjEx)
public:
    void ShowContextMenu() override;
    CVlxObjectBase* Clone(LONG flag) override;
};

#pragma once
// The extensions of the add-in kinds: the plain external object, the external rectangle and
// the external text object. For now they edit the object as their bases do; the creation
// of an add-in object is theirs alone.

#include "designer/model/VlxObjBaseEx.h"
#include "platform/core/GlobalMemory.h"

class CVlxExternalObjEx : public CVlxObjBaseEx {
    VLX_DECLARE_SERIAL(CVlxExternalObjEx)
public:
    // 42: sets a new add-in object up from its creation rectangle and the point block of
    // its creation tracker (or null); the caller frees the block.
    virtual void InitExternalObject(plat::Point start, plat::Point end, plat::HGLOBAL points);
};

class CVlxExternalRectObjEx : public CVlxExternalObjEx {
    VLX_DECLARE_SERIAL(CVlxExternalRectObjEx)
};

class CVlxExternalTextObjEx : public CVlxExternalRectObjEx {
    VLX_DECLARE_SERIAL(CVlxExternalTextObjEx)
};

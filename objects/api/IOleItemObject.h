#pragma once
// IOleItemObject: the link between an OLE object and the host's container item that holds
// the embedded or linked data. The host owns the item; the object only points to it.

#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

class CYmrCntrItem;

struct IOleItemObject : IUnknown {
    virtual HRESULT GetClientItem(CYmrCntrItem** out) = 0; // 3: null when none; E_FAIL for a null out
    virtual HRESULT SetClientItem(CYmrCntrItem* item) = 0; // 4: no reference is taken
};

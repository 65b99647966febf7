#pragma once
// An interface of a data object's drawing object, external kinds included; null when the
// object has none or no drawing object.

#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"

template <class Interface>
plat::ComPtr<Interface> QueryObjectInterface(CVlxObjectBase* object, const IID& iid)
{
    plat::ComPtr<Interface> result;
    if (object && object->Core()) object->Core()->QueryInterface(iid, result.PutVoid());
    return result;
}

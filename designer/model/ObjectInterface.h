#pragma once
// An interface of a data object's drawing object; null when the object has none or no
// drawing object. A built-in kind answers for itself. An add-in host's standard property
// interfaces (rectangle, line and fill, line shape, point list, text and text editing) are
// those it lends its add-in, only as far as the add-in kind declares them and never while
// the add-in is missing; anything else, its line style included, the host answers itself.

#include "common/ArchiveBlocks.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"

template <class Interface>
plat::ComPtr<Interface> QueryObjectInterface(CVlxObjectBase* object, const IID& iid)
{
    plat::ComPtr<Interface> result;
    IObjComponent* core = object ? object->Core() : nullptr;
    if (core) QueryComponentInterface(&core, iid, result.PutVoid(), AddInLineStyle::FromHost);
    return result;
}

#include "designer/model/TextInterface.h"

#include "common/ArchiveBlocks.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"

plat::ComPtr<ITextObject> QueryTextObject(CVlxObjectBase* object)
{
    IObjComponent* core = object ? object->Core() : nullptr;
    if (!core) return {};
    plat::ComPtr<ITextObject> lent;
    if (IsAddInKind(core->GetKind()) && SUCCEEDED(QueryComponentInterface(&core, IID_ITextObject, lent.PutVoid())) &&
        lent)
        return lent;
    return QueryObjectInterface<ITextObject>(object, IID_ITextObject);
}

/*
 * Fixes the interface type and its ID for looking up an object's text.
 */
#include "designer/model/TextInterface.h"

#include "designer/model/ObjectInterface.h"

plat::ComPtr<ITextObject> QueryTextObject(CVlxObjectBase* object)
{
    return QueryObjectInterface<ITextObject>(object, IID_ITextObject);
}

#include "common/LineObject_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CLineObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CLineObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    lineShape_.Reset();
    lineStyle_.Reset();
    if (!object) return;
    object->QueryInterface(IID_ILineShape, lineShape_.PutVoid());
    object->QueryInterface(IID_ILineStyle, lineStyle_.PutVoid());
}

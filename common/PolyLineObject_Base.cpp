#include "common/PolyLineObject_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CPolyLineObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CPolyLineObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    lineStyle_.Reset();
    pointList_.Reset();
    if (!object) return;
    object->QueryInterface(IID_ILineStyle, lineStyle_.PutVoid());
    object->QueryInterface(IID_IPointList, pointList_.PutVoid());
}

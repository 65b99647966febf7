#include "common/PolyGonObject_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CPolyGonObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CPolyGonObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    polygonShape_.Reset();
    pointList_.Reset();
    lineFill_.Reset();
    if (!object) return;
    object->QueryInterface(IID_IPolygonShape, polygonShape_.PutVoid());
    object->QueryInterface(IID_IPointList, pointList_.PutVoid());
    object->QueryInterface(IID_ILineFill, lineFill_.PutVoid());
}

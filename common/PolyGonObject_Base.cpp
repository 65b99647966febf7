#include "common/PolyGonObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CPolyGonObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CPolyGonObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    m_polygonShape.Reset();
    m_pointList.Reset();
    m_lineFill.Reset();
    if (!object) return;
    object->QueryInterface(IID_IPolygonShape, m_polygonShape.PutVoid());
    object->QueryInterface(IID_IPointList, m_pointList.PutVoid());
    object->QueryInterface(IID_ILineFill, m_lineFill.PutVoid());
}

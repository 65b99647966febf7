#include "common/PolyLineObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CPolyLineObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CPolyLineObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    m_lineStyle.Reset();
    m_pointList.Reset();
    if (!object) return;
    object->QueryInterface(IID_ILineStyle, m_lineStyle.PutVoid());
    object->QueryInterface(IID_IPointList, m_pointList.PutVoid());
}

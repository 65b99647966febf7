#include "common/LineObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CLineObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CLineObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    m_lineShape.Reset();
    m_lineStyle.Reset();
    if (!object) return;
    object->QueryInterface(IID_ILineShape, m_lineShape.PutVoid());
    object->QueryInterface(IID_ILineStyle, m_lineStyle.PutVoid());
}

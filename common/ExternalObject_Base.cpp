#include "common/ExternalObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CExternalObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CExternalObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    m_external.Reset();
    if (!object) return;
    object->QueryInterface(IID_IExternalObject, m_external.PutVoid());
}

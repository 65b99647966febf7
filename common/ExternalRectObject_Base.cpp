#include "common/ExternalRectObject_Base.h"


VLX_IMPLEMENT_SERIAL(CExternalRectObject_Base, &CExternalObject_Base::ClassRecord(), 1)

void CExternalRectObject_Base::AttachComObject(IUnknown* object)
{
    CExternalObject_Base::AttachComObject(object);
    m_rectStyle.Reset();
    if (!object) return;
    object->QueryInterface(IID_IRectStyle, m_rectStyle.PutVoid());
}

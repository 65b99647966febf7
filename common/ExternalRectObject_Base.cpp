/*
 * Adds the rectangle style to the external object's proxy and hit-tests against the area
 * RectHitArea derives from it.
 */
#include "common/ExternalRectObject_Base.h"

#include "common/RectHitArea.h"

VLX_IMPLEMENT_SERIAL(CExternalRectObject_Base, &CExternalObject_Base::ClassRecord(), 1)

void CExternalRectObject_Base::AttachComObject(IUnknown* object)
{
    CExternalObject_Base::AttachComObject(object);
    m_rectStyle.Reset();
    if (!object) return;
    object->QueryInterface(IID_IRectStyle, m_rectStyle.PutVoid());
}

BOOL CExternalRectObject_Base::HitTest(LONG x, LONG y)
{
    // Without a style the base class asks the add-in itself.
    if (!m_rectStyle) return CExternalObject_Base::HitTest(x, y);
    return RectHitArea(m_rectStyle.Get(), m_owner.Get(), false).PtInRect({x, y}) ? TRUE : FALSE;
}

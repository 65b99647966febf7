/*
 * Keeps interface pointers of the attached COM object and answers hit tests from its rectangle,
 * passing style and owner to RectHitArea.
 */
#include "common/RectObject_Base.h"

#include "common/RectHitArea.h"

VLX_IMPLEMENT_SERIAL(CRectObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CRectObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    // Cleared before the null check, so detaching drops the previous object's interfaces.
    m_rectStyle.Reset();
    m_rectMove.Reset();
    m_lineFill.Reset();
    if (!object) return;
    object->QueryInterface(IID_IRectStyle, m_rectStyle.PutVoid());
    object->QueryInterface(IID_IRectMove, m_rectMove.PutVoid());
    object->QueryInterface(IID_ILineFill, m_lineFill.PutVoid());
}

plat::Rect CRectObject_Base::HitRect(bool marginInBothModes)
{
    return RectHitArea(m_rectStyle.Get(), m_owner.Get(), marginInBothModes);
}

BOOL CRectObject_Base::HitTestRect(LONG x, LONG y, bool marginInBothModes)
{
    // RectHitArea dereferences the style, so this check has to come before HitRect.
    if (!m_rectStyle) return CVlxObjectBase::HitTest(x, y);
    return HitRect(marginInBothModes).PtInRect({x, y}) ? TRUE : FALSE;
}

BOOL CRectObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, false); }

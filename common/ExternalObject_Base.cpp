/*
 * Forwards hits, fill-in clicks and the line question to the attached object's IExternalObject,
 * and falls back to the base class or a fixed answer without one.
 */
#include "common/ExternalObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CExternalObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CExternalObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    // Dropped before the null check, so that detaching leaves no interface of the previous object
    // to answer.
    m_external.Reset();
    if (!object) return;
    object->QueryInterface(IID_IExternalObject, m_external.PutVoid());
}

BOOL CExternalObject_Base::HitTest(LONG x, LONG y)
{
    if (!m_external) return CVlxObjectBase::HitTest(x, y);
    const plat::Point point{x, y};
    return m_external->HitTest(&point);
}

LONG CExternalObject_Base::OnFillClick(LONG x, LONG y)
{
    // The fallback 1 is what the edit field returns when no fill window opens.
    return m_external ? m_external->OnFillInLButtonDown(x, y) : 1;
}

void CExternalObject_Base::OnFillRightClick(LONG x, LONG y)
{
    if (m_external) m_external->OnFillInRButtonDown(x, y);
}

BOOL CExternalObject_Base::IsPointShape() { return m_external ? m_external->IsLineShape() : FALSE; }

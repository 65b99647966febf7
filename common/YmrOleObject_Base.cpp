/*
 * Keeps the OLE item interface beside the rectangle's; attaching null clears it, and hit tests use
 * the rectangle alone.
 */
#include "common/YmrOleObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CYmrOleObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CYmrOleObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_oleItem.Reset();
    if (!object) return;
    object->QueryInterface(IID_IOleItemObject, m_oleItem.PutVoid());
}

BOOL CYmrOleObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

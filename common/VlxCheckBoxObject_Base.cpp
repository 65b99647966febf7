#include "common/VlxCheckBoxObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CVlxCheckBoxObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CVlxCheckBoxObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_checkBox.Reset();
    if (!object) return;
    object->QueryInterface(IID_ICheckBoxObject, m_checkBox.PutVoid());
}

BOOL CVlxCheckBoxObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

#include "common/VlxTableObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CVlxTableObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CVlxTableObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_table.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITableObject, m_table.PutVoid());
}

BOOL CVlxTableObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

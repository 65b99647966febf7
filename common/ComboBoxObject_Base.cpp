#include "common/ComboBoxObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CComboBoxObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CComboBoxObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_text.Reset();
    m_textEditing.Reset();
    m_combo.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITextObject, m_text.PutVoid());
    object->QueryInterface(IID_ITextEditing, m_textEditing.PutVoid());
    object->QueryInterface(IID_IComboObject, m_combo.PutVoid());
}

BOOL CComboBoxObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

LONG CComboBoxObject_Base::OnFillClick(LONG, LONG) { return HasFillWindow() != 0 && CreateFillWindow() ? 0 : 1; }

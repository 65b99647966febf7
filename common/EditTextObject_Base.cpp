/*
 * Keeps the text, text editing and edit interfaces of the attached object at hand and answers hits
 * and fill clicks for it.
 */
#include "common/EditTextObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CEditTextObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CEditTextObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_text.Reset();
    m_textEditing.Reset();
    m_edit.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITextObject, m_text.PutVoid());
    object->QueryInterface(IID_ITextEditing, m_textEditing.PutVoid());
    object->QueryInterface(IID_IEditObject, m_edit.PutVoid());
}

BOOL CEditTextObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

// Gives 0 only when a fill window was created; CreateFillWindow is not tried when HasFillWindow
// answers zero.
LONG CEditTextObject_Base::OnFillClick(LONG, LONG) { return HasFillWindow() != 0 && CreateFillWindow() ? 0 : 1; }

#include "common/EditTextObject_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CEditTextObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CEditTextObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    text_.Reset();
    textEditing_.Reset();
    edit_.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITextObject, text_.PutVoid());
    object->QueryInterface(IID_ITextEditing, textEditing_.PutVoid());
    object->QueryInterface(IID_IEditObject, edit_.PutVoid());
}

BOOL CEditTextObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

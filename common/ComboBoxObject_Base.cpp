#include "common/ComboBoxObject_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CComboBoxObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CComboBoxObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    text_.Reset();
    textEditing_.Reset();
    combo_.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITextObject, text_.PutVoid());
    object->QueryInterface(IID_ITextEditing, textEditing_.PutVoid());
    object->QueryInterface(IID_IComboObject, combo_.PutVoid());
}

BOOL CComboBoxObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

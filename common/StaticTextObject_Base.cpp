/*
 * Keeps three interfaces of the attached static text at hand, queried anew on each attach.
 */
#include "common/StaticTextObject_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CStaticTextObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CStaticTextObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    text_.Reset();
    textEditing_.Reset();
    static_.Reset();
    // Null ends here with all three pointers already empty, so none still refers to the previous
    // object.
    if (!object) return;
    object->QueryInterface(IID_ITextObject, text_.PutVoid());
    object->QueryInterface(IID_ITextEditing, textEditing_.PutVoid());
    object->QueryInterface(IID_IStaticObject, static_.PutVoid());
}

BOOL CStaticTextObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

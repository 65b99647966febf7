#include "common/ExternalTextObject_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CExternalTextObject_Base, &CExternalRectObject_Base::ClassRecord(), 1)

void CExternalTextObject_Base::AttachComObject(IUnknown* object)
{
    CExternalRectObject_Base::AttachComObject(object);
    text_.Reset();
    textEditing_.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITextObject, text_.PutVoid());
    object->QueryInterface(IID_ITextEditing, textEditing_.PutVoid());
}

/*
 * Adds the text and text editing interfaces to the external rectangle's proxy, querying them anew
 * at each attach.
 */
#include "common/ExternalTextObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CExternalTextObject_Base, &CExternalRectObject_Base::ClassRecord(), 1)

void CExternalTextObject_Base::AttachComObject(IUnknown* object)
{
    // The base attaches first, a null object included.
    CExternalRectObject_Base::AttachComObject(object);
    m_text.Reset();
    m_textEditing.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITextObject, m_text.PutVoid());
    object->QueryInterface(IID_ITextEditing, m_textEditing.PutVoid());
}

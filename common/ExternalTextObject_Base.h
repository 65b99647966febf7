/*
 * Declares the proxy that offers an external object's text and text editing interfaces beside its
 * rectangle style.
 */
#pragma once
// Object proxy of the external text object (kind 0x80000002).

#include "common/ExternalRectObject_Base.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"

class CExternalTextObject_Base : public CExternalRectObject_Base {
    VLX_DECLARE_SERIAL(CExternalTextObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    // Null until an attached object supplies the interface, so callers check before use.
    ITextObject* TextObject() const { return m_text.Get(); }
    ITextEditing* TextEditing() const { return m_textEditing.Get(); }

private:
    plat::ComPtr<ITextObject> m_text;
    plat::ComPtr<ITextEditing> m_textEditing;
};

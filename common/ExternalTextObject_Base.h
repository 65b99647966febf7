#pragma once
// Object proxy of the external text object (kind 0x80000002).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/ExternalRectObject_Base.h"

class CExternalTextObject_Base : public CExternalRectObject_Base {
    VLX_DECLARE_SERIAL(CExternalTextObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IUnknown* TextObject() const { return m_text.Get(); }
    IUnknown* TextEditing() const { return m_textEditing.Get(); }

private:
    plat::ComPtr<IUnknown> m_text;
    plat::ComPtr<IUnknown> m_textEditing;
};

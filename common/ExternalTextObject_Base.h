#pragma once
// Object proxy of the external text object (kind 0x80000002).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/ExternalRectObject_Base.h"

class CExternalTextObject_Base : public CExternalRectObject_Base {
    VLX_DECLARE_SERIAL(CExternalTextObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IUnknown* TextObject() const { return text_.Get(); }
    IUnknown* TextEditing() const { return textEditing_.Get(); }

private:
    plat::ComPtr<IUnknown> text_;
    plat::ComPtr<IUnknown> textEditing_;
};

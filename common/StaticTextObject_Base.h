#pragma once
// Object proxy of the static text (kind 9).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/RectObject_Base.h"

class CStaticTextObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CStaticTextObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IUnknown* TextObject() const { return text_.Get(); }
    IUnknown* TextEditing() const { return textEditing_.Get(); }
    IUnknown* StaticObject() const { return static_.Get(); }

private:
    plat::ComPtr<IUnknown> text_;
    plat::ComPtr<IUnknown> textEditing_;
    plat::ComPtr<IUnknown> static_;
};

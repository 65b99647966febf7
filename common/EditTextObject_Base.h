#pragma once
// Object proxy of the edit field (kind 10).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/RectObject_Base.h"

class CEditTextObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CEditTextObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IUnknown* TextObject() const { return text_.Get(); }
    IUnknown* TextEditing() const { return textEditing_.Get(); }
    IUnknown* EditObject() const { return edit_.Get(); }

private:
    plat::ComPtr<IUnknown> text_;
    plat::ComPtr<IUnknown> textEditing_;
    plat::ComPtr<IUnknown> edit_;
};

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

    IUnknown* TextObject() const { return m_text.Get(); }
    IUnknown* TextEditing() const { return m_textEditing.Get(); }
    IUnknown* StaticObject() const { return m_static.Get(); }

private:
    plat::ComPtr<IUnknown> m_text;
    plat::ComPtr<IUnknown> m_textEditing;
    plat::ComPtr<IUnknown> m_static;
};

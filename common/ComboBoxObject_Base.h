#pragma once
// Object proxy of the combo box (kind 15).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/RectObject_Base.h"

class CComboBoxObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CComboBoxObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IUnknown* TextObject() const { return m_text.Get(); }
    IUnknown* TextEditing() const { return m_textEditing.Get(); }
    IUnknown* ComboObject() const { return m_combo.Get(); }

private:
    plat::ComPtr<IUnknown> m_text;
    plat::ComPtr<IUnknown> m_textEditing;
    plat::ComPtr<IUnknown> m_combo;
};

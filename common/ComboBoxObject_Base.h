#pragma once
// Object proxy of the combo box (kind 15).

#include "common/RectObject_Base.h"
#include "objects/api/IComboObject.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"

class CComboBoxObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CComboBoxObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;
    LONG OnFillClick(LONG x, LONG y) override;

    ITextObject* TextObject() const { return m_text.Get(); }
    ITextEditing* TextEditing() const { return m_textEditing.Get(); }
    IComboObject* ComboObject() const { return m_combo.Get(); }

private:
    plat::ComPtr<ITextObject> m_text;
    plat::ComPtr<ITextEditing> m_textEditing;
    plat::ComPtr<IComboObject> m_combo;
};

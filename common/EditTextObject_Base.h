#pragma once
// Object proxy of the edit field (kind 10).

#include "common/RectObject_Base.h"
#include "objects/api/IEditObject.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"

class CEditTextObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CEditTextObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;
    LONG OnFillClick(LONG x, LONG y) override;

    ITextObject* TextObject() const { return m_text.Get(); }
    ITextEditing* TextEditing() const { return m_textEditing.Get(); }
    IEditObject* EditObject() const { return m_edit.Get(); }

private:
    plat::ComPtr<ITextObject> m_text;
    plat::ComPtr<ITextEditing> m_textEditing;
    plat::ComPtr<IEditObject> m_edit;
};

#pragma once
// Object proxy of the static text (kind 9).

#include "common/RectObject_Base.h"
#include "objects/api/IStaticObject.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"

class CStaticTextObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CStaticTextObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    ITextObject* TextObject() const { return m_text.Get(); }
    ITextEditing* TextEditing() const { return m_textEditing.Get(); }
    IStaticObject* StaticObject() const { return m_static.Get(); }

private:
    plat::ComPtr<ITextObject> m_text;
    plat::ComPtr<ITextEditing> m_textEditing;
    plat::ComPtr<IStaticObject> m_static;
};

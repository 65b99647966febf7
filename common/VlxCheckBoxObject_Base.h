#pragma once
// Object proxy of the check box (kind 8).

#include "common/RectObject_Base.h"
#include "objects/api/ICheckBoxObject.h"

class CVlxCheckBoxObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CVlxCheckBoxObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;
    LONG OnFillClick(LONG x, LONG y) override;

    ICheckBoxObject* CheckBoxObject() const { return m_checkBox.Get(); }

private:
    plat::ComPtr<ICheckBoxObject> m_checkBox;
};

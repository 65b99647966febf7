#pragma once
// Object proxy of the check box (kind 8).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/RectObject_Base.h"

class CVlxCheckBoxObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CVlxCheckBoxObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IUnknown* CheckBoxObject() const { return m_checkBox.Get(); }

private:
    plat::ComPtr<IUnknown> m_checkBox;
};

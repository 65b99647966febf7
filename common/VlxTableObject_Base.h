#pragma once
// Object proxy of the table (kind 12).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/RectObject_Base.h"

class CVlxTableObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CVlxTableObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IUnknown* TableObject() const { return m_table.Get(); }

private:
    plat::ComPtr<IUnknown> m_table;
};

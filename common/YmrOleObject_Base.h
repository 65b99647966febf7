#pragma once
// Object proxy of the OLE object (kind 14).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/RectObject_Base.h"

class CYmrOleObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CYmrOleObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IUnknown* OleItemObject() const { return m_oleItem.Get(); }

private:
    plat::ComPtr<IUnknown> m_oleItem;
};

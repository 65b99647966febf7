#pragma once
// Object proxy of the OLE object (kind 14).

#include "common/RectObject_Base.h"
#include "objects/api/IOleItemObject.h"

class CYmrOleObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CYmrOleObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IOleItemObject* OleItemObject() const { return m_oleItem.Get(); }

private:
    plat::ComPtr<IOleItemObject> m_oleItem;
};

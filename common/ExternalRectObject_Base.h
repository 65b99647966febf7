#pragma once
// Object proxy of the external rectangle object (kind 0x80000001).

#include "common/ExternalObject_Base.h"
#include "objects/api/IRectStyle.h"

class CExternalRectObject_Base : public CExternalObject_Base {
    VLX_DECLARE_SERIAL(CExternalRectObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // As the rectangle: its rectangle grown by half the border width, at least 40 units in
    // design mode.
    BOOL HitTest(LONG x, LONG y) override;

    IRectStyle* RectStyle() const { return m_rectStyle.Get(); }
    IRectStyle* KeptRectStyle() const override { return m_rectStyle.Get(); }

private:
    plat::ComPtr<IRectStyle> m_rectStyle;
};

#pragma once
// Object proxy of the image (kind 11).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/RectObject_Base.h"

class CImageObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CImageObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IUnknown* ImageObject() const { return m_image.Get(); }

private:
    plat::ComPtr<IUnknown> m_image;
};

#pragma once
// Object proxy of the image (kind 11).

#include "common/RectObject_Base.h"
#include "objects/api/IImageObject.h"

class CImageObject_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CImageObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;

    IImageObject* ImageObject() const { return m_image.Get(); }

private:
    plat::ComPtr<IImageObject> m_image;
};

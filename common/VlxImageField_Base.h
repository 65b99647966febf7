#pragma once
// Object proxy of the image field (kind 7).

#include "common/RectObject_Base.h"
#include "objects/api/IImageFieldObject.h"

class CVlxImageField_Base : public CRectObject_Base {
    VLX_DECLARE_SERIAL(CVlxImageField_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width, at least 40 units.
    BOOL HitTest(LONG x, LONG y) override;
    LONG OnFillClick(LONG x, LONG y) override;

    IImageFieldObject* ImageFieldObject() const { return m_imageField.Get(); }

private:
    plat::ComPtr<IImageFieldObject> m_imageField;
};

/*
 * Adds the image interface to the rectangle proxy and hit-tests through the base's rectangle test.
 */
#include "common/ImageObject_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CImageObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CImageObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    // Cleared before the null check, so detaching drops the former object's interface.
    m_image.Reset();
    if (!object) return;
    object->QueryInterface(IID_IImageObject, m_image.PutVoid());
}

BOOL CImageObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

#include "common/VlxImageField_Base.h"

#include "objects/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CVlxImageField_Base, &CRectObject_Base::ClassRecord(), 1)

void CVlxImageField_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    imageField_.Reset();
    if (!object) return;
    object->QueryInterface(IID_IImageFieldObject, imageField_.PutVoid());
}

BOOL CVlxImageField_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

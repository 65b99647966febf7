#include "common/VlxImageField_Base.h"

#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CVlxImageField_Base, &CRectObject_Base::ClassRecord(), 1)

void CVlxImageField_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_imageField.Reset();
    if (!object) return;
    object->QueryInterface(IID_IImageFieldObject, m_imageField.PutVoid());
}

BOOL CVlxImageField_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

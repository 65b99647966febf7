/*
 * Passes a click on to the image field component, which then chooses an image, while the owner's
 * working mode is not 0.
 */
#include "common/VlxImageField_Base.h"

#include "document/api/IFileComponent.h"
#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CVlxImageField_Base, &CRectObject_Base::ClassRecord(), 1)

void CVlxImageField_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    // Dropped before the null check, so detaching leaves no old pointer for OnFillClick to use.
    m_imageField.Reset();
    if (!object) return;
    object->QueryInterface(IID_IImageFieldObject, m_imageField.PutVoid());
}

BOOL CVlxImageField_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

LONG CVlxImageField_Base::OnFillClick(LONG x, LONG y)
{
    int16_t mode = 0;
    if (m_owner) m_owner->GetWorkingMode(&mode);
    if (mode == 0 || !m_imageField || HasFillWindow() == 0 || !HitTest(x, y)) return 1;
    return SUCCEEDED(m_imageField->ChooseImage()) ? 0 : 1;
}

/*
 * Passes a click on to the check box component, toggling its value and opening the fill window,
 * while the owner's working mode is not 0.
 */
#include "common/VlxCheckBoxObject_Base.h"

#include "document/api/IFileComponent.h"
#include "objects/api/ShapewellClasses.h"

VLX_IMPLEMENT_SERIAL(CVlxCheckBoxObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CVlxCheckBoxObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_checkBox.Reset();
    if (!object) return;
    object->QueryInterface(IID_ICheckBoxObject, m_checkBox.PutVoid());
}

BOOL CVlxCheckBoxObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

LONG CVlxCheckBoxObject_Base::OnFillClick(LONG x, LONG y)
{
    // Stays 0 without an owner, so an unowned proxy refuses the click with 1.
    int16_t mode = 0;
    if (m_owner) m_owner->GetWorkingMode(&mode);
    if (mode == 0 || !m_checkBox || HasFillWindow() == 0 || !HitTest(x, y)) return 1;
    m_checkBox->ToggleValue();
    return CreateFillWindow() ? 0 : 1;
}

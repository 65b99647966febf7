#include "designer/model/DesignerObjects.h"

#include "designer/model/VlxCheckBoxObjEx.h"
#include "designer/model/VlxEllipseObjEx.h"
#include "designer/model/VlxExternalObjEx.h"
#include "designer/model/VlxImageFieldEx.h"
#include "designer/model/VlxImageObjEx.h"
#include "designer/model/VlxLineObjEx.h"
#include "designer/model/VlxOleObjEx.h"
#include "designer/model/VlxPointShapeObjEx.h"
#include "designer/model/VlxRectObjEx.h"
#include "designer/model/VlxTextObjEx.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ViewMessaging.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/IObjComponent.h"

#include <memory>

namespace {
template <class Extension>
void GiveExtension(CVlxObjectBase* object)
{
    auto extension = std::make_unique<Extension>();
    extension->SetObject(object);
    object->SetExtension(std::move(extension));
}
} // namespace

#define VLX_IMPLEMENT_DESIGNER_OBJECT(Class, Wrapper, Extension) \
    VLX_IMPLEMENT_SERIAL(Class, &Wrapper::ClassRecord(), 1)      \
    Class::Class() { GiveExtension<Extension>(this); }

VLX_IMPLEMENT_DESIGNER_OBJECT(CRectObject, CRectObject_Base, CVlxRectObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CEllipseObject, CEllipseObject_Base, CVlxEllipseObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CVlxImageField, CVlxImageField_Base, CVlxImageFieldEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CVlxCheckBoxObject, CVlxCheckBoxObject_Base, CVlxCheckBoxObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CImageObject, CImageObject_Base, CVlxImageObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CStaticTextObject, CStaticTextObject_Base, CVlxStaticObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CEditTextObject, CEditTextObject_Base, CVlxEditObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CComboBoxObject, CComboBoxObject_Base, CVlxComboObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CYmrOleObject, CYmrOleObject_Base, CVlxOleObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CPolyLineObject, CPolyLineObject_Base, CVlxPolyLineObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CPolyGonObject, CPolyGonObject_Base, CVlxPolyGonObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CExternalRectObject, CExternalRectObject_Base, CVlxExternalRectObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CExternalTextObject, CExternalTextObject_Base, CVlxExternalTextObjEx)
VLX_IMPLEMENT_DESIGNER_OBJECT(CLineObject, CLineObject_Base, CVlxLineObjEx)

#undef VLX_IMPLEMENT_DESIGNER_OBJECT

VLX_IMPLEMENT_SERIAL(CExternalObject, &CExternalObject_Base::ClassRecord(), 1)
CExternalObject::CExternalObject() { GiveExtension<CVlxExternalObjEx>(this); }

namespace {
// The object, or its table when it stands in a table cell, as the one entry of an undo list.
UndoObjectList ChangedObjectOrTable(CVlxObjectBase* object, IFileComponent* document)
{
    UndoObjectList changed;
    const LONG tableId = object->Core() ? object->Core()->GetParentTableId() : 0;
    CVlxObjectBase* target = tableId != 0 ? document->FindObject(tableId, 0) : object;
    if (target) changed.push_back(target);
    return changed;
}
} // namespace

LONG CExternalObject::OnFillClick(LONG x, LONG y)
{
    const LONG handled = CExternalObject_Base::OnFillClick(x, y);
    int16_t mode = 1;
    if (handled != 0 || !m_owner || FAILED(m_owner->GetWorkingMode(&mode)) || mode != 0) return handled;
    const UndoObjectList changed = ChangedObjectOrTable(this, m_owner.Get());
    SendUndo(m_owner.Get(), kUndoModifyProperty, &changed, true);
    return handled;
}

LONG CStaticTextObject::OnFillClick(LONG x, LONG y)
{
    if (!HitTest(x, y) || !LabelInnerRect(this).PtInRect({x, y})) return 1;
    int16_t mode = 1;
    if (!m_owner || FAILED(m_owner->GetWorkingMode(&mode)) || mode != 0) return 1;
    // The edit is one pending property change of the label, or of its table.
    const UndoObjectList changed = ChangedObjectOrTable(this, m_owner.Get());
    SendUndo(m_owner.Get(), kUndoModifyProperty, &changed, true);
    ITextEditing* editing = TextEditing();
    if (!editing) return 1;
    editing->SetEditCallbackCodes(reinterpret_cast<uintptr_t>(this), 0);
    editing->SetEditCallback(nullptr);
    editing->SetEditCallbackData(nullptr);
    return editing->BeginEdit() == S_OK ? 0 : 1;
}

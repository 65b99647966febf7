// In-place text editing started by the view: a new label's text is ready for typing, Return
// edits the selected label, and an object that took a click names itself as the one edited
// and prompts in the status bar.
#include "designer/view/CVellumixView.h"

#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/CSelection.h"
#include "designer/view/edit/InPlaceEditor.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/WindowApi.h"

namespace {

constexpr const char* kEditingPrompt = "Type the text; click outside it or press Esc to finish";

plat::Point CentreOf(CVlxObjectBase* object)
{
    plat::Rect r;
    object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    r.Normalize();
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

} // namespace

void CVellumixView::NoteEditingStarted(CVlxObjectBase* object)
{
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    if (!GetEditingWindow()) return;
    CVlxObjectBase* edited = object;
    plat::ComPtr<ITableObject> table;
    LONG focus = 0;
    LONG second = 0;
    // In a table the edited object is the cell whose editor has the focus.
    if (m_component && SUCCEEDED(object->Core()->QueryInterface(IID_ITableObject, table.PutVoid())) && table &&
        SUCCEEDED(m_component->GetFocusField(&focus, &second))) {
        if (VlxObjectList* cells = table->GetCellObjectList()) {
            for (CVlxObjectBase* cell : *cells)
                if (cell->Core() && cell->Core()->GetId() == focus) edited = cell;
        }
    }
    SetEditedObject(edited);
    inplace::ShowStatusPrompt(this, kEditingPrompt);
}

bool CVellumixView::EditLabelInPlace(CVlxObjectBase* label, bool keepSelected)
{
    if (!label || !label->Core() || label->Core()->GetKind() != kKindStatic || m_workingMode != 0) return false;
    const plat::Point centre = CentreOf(label);
    if (!keepSelected) ClearSelection();
    if (label->OnFillClick(centre.x, centre.y) != 0) {
        if (!keepSelected) m_selection->Add(label, TRUE);
        return false;
    }
    NoteEditingStarted(label);
    inplace::SelectAllInEditor(this);
    return true;
}

void CVellumixView::SelectCreated(CVlxObjectBase* object)
{
    // A target set in the view's place keeps the selection itself.
    if (!object || !object->Core() || !EditsThroughItself()) return;
    if (m_selection->GetCount() == 1 && m_selection->Contains(object)) return;
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    // The new object still waits for its first paint: its marks come with that render.
    m_selection->Add(object, FALSE);
    m_selection->GetBounds();
    m_selection->ShowMarksByRender();
    plat::SendMessage(FrameHandle(), OBM_SELECTITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
    m_selection->UpdateAttributeBars();
}

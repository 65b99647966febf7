// The view's edit commands: copy, cut and paste through the program's clip buffer, delete,
// and undo and redo of one or several steps.
#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectIdSequence.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/creation/FormTitles.h"
#include "designer/view/edit/ClipBuffer.h"
#include "designer/view/edit/CopyOrder.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace {

// The wait cursor for the time of a step, the previous one back afterwards.
class EditWaitCursor {
public:
    EditWaitCursor() : m_old(plat::SetCursor(plat::LoadStandardCursor(plat::IDC_WAIT))) {}
    ~EditWaitCursor() { plat::SetCursor(m_old); }
    EditWaitCursor(const EditWaitCursor&) = delete;
    EditWaitCursor& operator=(const EditWaitCursor&) = delete;

private:
    plat::HCURSOR m_old;
};

// What a paste must keep on the page: the selection's bounds and every object's handles. A
// shape may show and store more than its position, as an arc whose frame reaches past the
// arc itself; its handles stand on that frame.
plat::Rect PasteBounds(const CSelection& selection)
{
    plat::Rect bounds = selection.Bounds().Normalized();
    for (CVlxObjectBase* object : selection.Objects()) {
        if (!object->GetExtension()) continue;
        VlxHandleList handles;
        object->GetExtension()->GetHandlePoints(&handles);
        for (const VlxHandle& handle : handles.items) {
            bounds.left = std::min(bounds.left, handle.x);
            bounds.top = std::min(bounds.top, handle.y);
            bounds.right = std::max(bounds.right, handle.x);
            bounds.bottom = std::max(bounds.bottom, handle.y);
        }
    }
    return bounds;
}

} // namespace

void CVellumixView::EditCopy()
{
    if (m_selection->IsEmpty() || m_selection->IsTracking()) return;
    CClipBuffer& buffer = GetClipBuffer();
    buffer.m_sourceBounds = PasteBounds(*m_selection);
    buffer.SetObjects(SortByCopyOrder(m_component, m_selection->Objects()));
}

void CVellumixView::EditCut()
{
    if (m_selection->IsEmpty() || m_selection->IsTracking()) return;
    // Recording a cut that then deletes nothing would let undo bring back objects that
    // never went away.
    if (!m_selection->CanDeleteSelected()) return;
    CClipBuffer& buffer = GetClipBuffer();
    buffer.m_sourceBounds = PasteBounds(*m_selection);
    const VlxObjectList sorted = SortByCopyOrder(m_component, m_selection->Objects());
    buffer.SetObjects(sorted);
    AddUndoRecord(kUndoCut, &sorted, FALSE);
    m_selection->DeleteSelected();
    Invalidate(true);
    SetModified(TRUE);
}

void CVellumixView::EditPaste()
{
    CClipBuffer& buffer = GetClipBuffer();
    if (!m_component || buffer.IsEmpty() || m_selection->IsTracking()) return;
    EndEditing();
    const plat::Rect client = GetClientRect();
    plat::Point origin(client.left, client.top);
    m_component->ClientToDoc(&origin.x, &origin.y);
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);

    CVlxLayerBase* layer = CurrentLayer();
    if (!layer) return;
    const LONG dx = std::max<LONG>(origin.x, 0) - buffer.m_sourceBounds.left;
    const LONG dy = std::max<LONG>(origin.y, 0) - buffer.m_sourceBounds.top;
    ObjectIdSequence ids(m_component);
    // A copy of a field the form still has would share its database column's name.
    FormTitles titles(m_component);
    for (const auto& copy : buffer.Objects()) {
        copy->SelectedCells().clear();
        CVlxObjectBase* object = nullptr;
        // A kind the document cannot make (an add-in whose server is gone) is left out.
        if (FAILED(ids.Create(&object, copy->Core()->GetKind())) || !object) continue;
        if (!object->Core()) {
            delete object;
            continue;
        }
        layer->GetObjectList()->push_back(object);
        object->CopyFrom(copy.get(), FALSE);
        object->Core()->SetLayer(layer);
        object->Core()->SetDocument(m_component);
        titles.GiveOwnTitles(object);
        if (object->DrawObject() && object->DrawObject()->IsDataField()) object->DrawObject()->RegisterField();
        object->Core()->SetLayer(layer);
        const auto id = static_cast<plat::WPARAM>(object->Core()->GetId());
        plat::SendMessage(FrameHandle(), OBM_ADDITEM, id, 0);
        m_selection->Add(object, FALSE);
        plat::SendMessage(FrameHandle(), OBM_SELECTITEM, id, 0);
        if (object->GetExtension()) object->GetExtension()->OffsetBy(dx, dy);
    }
    m_selection->UpdateAttributeBars();
    m_selection->GetBounds();
    m_selection->InvalidateObjects();
    // The pasted objects still wait for their first paint: their marks come with it.
    m_selection->ShowMarksByRender();
    SetModified(TRUE);
    if (CurrentToolId() == kToolAddIn) plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0);
    SetCurrentTool(kToolSelect);
    if (m_selection->IsEmpty()) return;
    const VlxObjectList pasted(m_selection->Objects().begin(), m_selection->Objects().end());
    AddUndoRecord(kUndoPaste, &pasted, FALSE);
}

void CVellumixView::EditDelete()
{
    if (plat::GetFocus() != GetSafeHwnd()) EndEditing();
    if (m_selection->IsEmpty()) return;
    // The record goes only with a deletion that will happen, so that undo never brings back
    // objects that stayed.
    if (!m_selection->CanDeleteSelected()) return;
    const VlxObjectList selected(m_selection->Objects().begin(), m_selection->Objects().end());
    AddUndoRecord(kUndoDelete, &selected, FALSE);
    if (!m_selection->DeleteSelected()) return;
    SetModified(TRUE);
    if (CurrentToolId() == kToolRotate) SetCurrentTool(kToolSelect);
}

void CVellumixView::EditUndo()
{
    if (m_workingMode == 1 || UndoBuffer().UndoList().empty()) return;
    OnUndoSteps(true, 1);
}

void CVellumixView::EditRedo()
{
    if (m_workingMode == 1 || UndoBuffer().RedoList().empty()) return;
    OnUndoSteps(false, 1);
}

void CVellumixView::OnUndoSteps(bool undo, int steps)
{
    if (steps <= 0) return;
    EndEditing();
    {
        EditWaitCursor wait;
        BeginInvalidationBatch();
        CUndoRedoBuffer& buffer = UndoBuffer();
        if (undo) {
            buffer.Undo(steps);
            buffer.RemoveLastUndo(steps);
        } else {
            buffer.Redo(steps);
            buffer.RemoveLastRedo(steps);
        }
        EndInvalidationBatch();
        SetModified(TRUE);
        m_selection->UpdateAttributeBars();
    }
    // Several restored objects may reach beyond what the records repainted (Qt keeps no
    // pending update region to unite with, so the objects' area alone is grown).
    if (m_selection->GetCount() <= 1 || !m_component) return;
    const plat::Rect area = m_selection->InvalidBounds();
    plat::Point corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    for (plat::Point& corner : corners) m_component->DocToClient(&corner.x, &corner.y);
    plat::Rect united = plat::Rect(corners[0].x, corners[0].y, corners[1].x, corners[1].y).Normalized();
    united.Inflate(80, 80);
    plat::InvalidateRect(GetSafeHwnd(), &united, TRUE);
}

// The view's side of the object list bar (selecting and deselecting objects and table cells,
// the context menus it asks for) and the object order dialog.
#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CObjectOrderDlg.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/undo/UndoTypes.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace {

// The object of the identifier on the current page, or null.
CVlxObjectBase* FindOnCurrentPage(IFileComponent* document, LONG id)
{
    VlxLayerList* layers = nullptr;
    // A null document, a failed call and a missing list all end as not found.
    if (!document || FAILED(document->GetLayerList(&layers, -1)) || !layers) return nullptr;
    for (CVlxLayerBase* layer : *layers)
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object->Core() && object->Core()->GetId() == id) return object;
    return nullptr;
}

// The table of tableId on the current page and its cell object id, or null for either.
CVlxObjectBase* FindCell(IFileComponent* document, LONG tableId, LONG id, CVlxObjectBase** table)
{
    *table = FindOnCurrentPage(document, tableId);
    const auto cells = QueryObjectInterface<ITableObject>(*table, IID_ITableObject);
    return cells ? cells->GetCellObjectById(id) : nullptr;
}

bool HasCell(CVlxObjectBase* table, CVlxObjectBase* cell)
{
    // Cells are compared by pointer, and the table must not be null; both callers test that first.
    const VlxObjectList& cells = table->SelectedCells();
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

// A zero tableId means that id names an object on the page; otherwise id names a cell of that
// table. So 7 with 0 selects object 7, while 3 with 7 selects cell 3 of table 7.
void CVellumixView::OnSelectFromList(LONG id, LONG tableId)
{
    // The message is posted, not sent, so it is handled only after this method has switched the
    // tool.
    if (CurrentToolId() == kToolAddIn) plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0);
    SetCurrentTool(kToolSelect);
    if (tableId != 0) {
        CVlxObjectBase* table = nullptr;
        CVlxObjectBase* cell = FindCell(m_component, tableId, id, &table);
        // The null tests must precede HasCell, which dereferences the table. A cell already
        // selected is left alone, so it cannot enter the list twice.
        if (!table || !cell || HasCell(table, cell)) return;
        m_selection->AddCell(cell);
        m_selection->UpdateAttributeBars();
        return;
    }
    CVlxObjectBase* object = FindOnCurrentPage(m_component, id);
    if (!object) return;
    // DrawMultiFrame runs on both sides of Add: first for the old selection, then for the one that
    // includes the new object.
    m_selection->DrawMultiFrame();
    m_selection->Add(object, TRUE);
    m_selection->DrawMultiFrame();
    m_selection->UpdateAttributeBars();
}

void CVellumixView::OnDeselectFromList(LONG id, LONG tableId)
{
    if (tableId == 0) {
        CVlxObjectBase* object = FindOnCurrentPage(m_component, id);
        if (!object) return;
        m_selection->Remove(object);
        m_selection->UpdateAttributeBars();
        return;
    }
    CVlxObjectBase* table = nullptr;
    CVlxObjectBase* cell = FindCell(m_component, tableId, id, &table);
    // Only a cell that is in the table's selection is removed, the reverse of the test made when
    // selecting.
    if (!table || !cell || !HasCell(table, cell)) return;
    m_selection->RemoveCell(cell);
    m_selection->UpdateAttributeBars();
}

void CVellumixView::OnSelectionMenu(bool cellRow)
{
    const int count = m_selection->GetCount();
    if (count == 0) return;
    // With several objects selected, cellRow has no effect and the selection's common menu
    // appears.
    if (count > 1) {
        m_selection->ShowContextMenu();
        return;
    }
    // A single object shows its own menu through its extension; without an extension no menu
    // appears.
    if (cellRow) m_selection->ShowCellContextMenu();
    else if (CVlxObjBaseExV* extension = m_selection->Head()->GetExtension()) extension->ShowContextMenu();
}

void CVellumixView::OnObjectOrder()
{
    EndEditing();
    if (!m_component) return;
    ObjectOrderRequest request;
    m_component->GetLayerList(&request.layers, -1);
    m_component->GetCurrentLayerIndex(&request.firstLayer, -1);
    request.pageName = CurrentPageName();
    request.markModified = [this] { SetModified(TRUE); };
    // The record is opened before the dialog runs, while the old order still stands, and
    // CommitUndoRecord completes it only after a confirmed change. The reorder commands pass FALSE
    // instead and make no commit call.
    AddUndoRecord(kUndoSetObjectOrder, nullptr, TRUE);
    // Only a changed order is recorded and shown again.
    if (RunObjectOrderDialog(GetSafeHwnd(), request) != plat::IDOK || !request.changed) return;
    CommitUndoRecord();
    Invalidate(true);
    // The same notice that BringForward and SendBackward give after moving objects, sent here to
    // the frame.
    plat::SendMessage(FrameHandle(), OBM_RESORT, 0, 0);
}

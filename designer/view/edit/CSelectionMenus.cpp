// The selection's two context menus, and the property and table-cell commands it hands on
// to the property sheet and the designer's table.
#include "designer/view/CSelection.h"

#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/DesignerPopupMenu.h"
#include "designer/model/VlxTableObject.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/edit/EditCommandIds.h"
#include "designer/view/edit/SelectionGeometry.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

namespace {

// The single selected object when it is the designer's table.
CVlxTableObject* SingleTable(const std::deque<CVlxObjectBase*>& objects)
{
    // Zero or several selected objects give null, and the table commands below then do nothing.
    if (objects.size() != 1) return nullptr;
    CVlxObjectBase* head = objects.front();
    // The kind is checked first, because static_cast makes no check of its own.
    return head->IsKindOf(CVlxTableObject::ClassRecord()) ? static_cast<CVlxTableObject*>(head) : nullptr;
}

// Which tree of the table holds the cell at rect: labels (0) when the table shows them and
// has it, else fields (1); null when neither has it.
CVlxTableCell* FindCellTree(ITableObject* cells, const plat::Rect& rect, LONG* layer)
{
    TableFormatBlock format;
    cells->GetTableFormat(&format);
    *layer = 1;
    if (format.labelRowShown != 0) {
        if (CVlxTableCell* found = cells->FindCellByRect(cells->GetLabelRoot(), &rect)) {
            *layer = 0;
            return found;
        }
    }
    // Reached both when the labels are hidden and when the label tree has no cell at rect. The
    // layer is then still 1, even if this search finds nothing either.
    return cells->FindCellByRect(cells->GetFieldRoot(), &rect);
}

void RunMenu(plat::PopupMenu& request)
{
    const UINT command = RunPopupMenu(request);
    // SendMessage returns only when the receiver has handled the command, so the command has run
    // before the menu call ends. A zero command, or a request without an owner, sends nothing.
    if (command != 0 && request.owner) plat::SendMessage(request.owner, plat::WM_COMMAND, command, 0);
}

} // namespace

void CSelection::ShowContextMenu()
{
    if (m_objects.empty()) return;
    plat::PopupMenu request;
    request.menuId = kMenuSelection;
    // OnEditingCommand asks the same two questions before it reorders, so a change to the rule
    // belongs in CanBringForward and CanSendBackward, not here.
    if (!CanBringForward()) request.disabled.push_back(kCommandBringToFront);
    if (!CanSendBackward()) request.disabled.push_back(kCommandSendToBack);
    const plat::HWND view = m_pView ? m_pView->GetSafeHwnd() : nullptr;
    const plat::HWND frame = view ? plat::GetParent(view) : nullptr;
    // The frame receives the choice; a view without a parent receives it itself.
    request.owner = frame ? frame : view;
    RunMenu(request);
}

void CSelection::ShowCellContextMenu()
{
    CVlxTableObject* table = SingleTable(m_objects);
    if (!table || !table->IsCellSelectionOn()) return;
    const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
    CVlxObjectBase* first = table->SelectedCells().front();
    if (!cells || !HasRectStyle(first)) return;
    LONG layer = 1;
    // The menu's commands act on the selected cells; the cell found here only decides
    // whether the first of them can be removed.
    CVlxTableCell* found = FindCellTree(cells.Get(), ObjectRectOf(first), &layer);
    plat::PopupMenu request;
    request.menuId = kMenuCellSelection;
    if (table->SelectedCells().size() == 1) {
        // Removal needs a cell below a root: it is disabled when the cell is in neither tree or is
        // itself the root of one.
        if (!found || found == cells->GetLabelRoot() || found == cells->GetFieldRoot())
            request.disabled.push_back(kCommandRemoveCell);
    } else {
        // Splitting and removing take exactly one cell, the rule OneTableCellSelected keeps for
        // the same two commands.
        request.disabled = {kCommandSplitCell, kCommandRemoveCell};
    }
    // Here the view owns the menu, so the choice arrives in OnEditingMessage, which passes on to
    // the frame whatever is not a view command.
    request.owner = m_pView ? m_pView->GetSafeHwnd() : nullptr;
    RunMenu(request);
}

void CSelection::ShowProperties()
{
    if (m_objects.empty()) return;
    // The sheet gets its own list, but the pointers in it still lead to the selected objects
    // themselves.
    VlxObjectList objects(m_objects.begin(), m_objects.end());
    ShowPropertySheet(objects);
}

void CSelection::ShowCellProperties()
{
    CVlxTableObject* table = SingleTable(m_objects);
    if (!table || table->SelectedCells().empty()) return;
    // A copy, so that the list handed to the sheet is not the table's own selection list.
    VlxObjectList cells = table->SelectedCells();
    ShowPropertySheet(cells);
}

void CSelection::RemoveSelectedCell()
{
    CVlxTableObject* table = SingleTable(m_objects);
    if (!table || table->SelectedCells().size() != 1) return;
    const plat::HWND view = m_pView ? m_pView->GetSafeHwnd() : nullptr;
    if (const plat::HWND frame = view ? plat::GetParent(view) : nullptr)
        plat::SendMessage(frame, OBM_REMOVEITEM, 0, -1);
    table->MergeCells();
    // The list is emptied before the sync, which therefore meets a table without selected cells.
    table->SelectedCells().clear();
    table->SyncCellSelection();
}

void CSelection::MergeCells()
{
    if (CVlxTableObject* table = SingleTable(m_objects)) table->MergeCells();
}

void CSelection::SplitCells()
{
    if (CVlxTableObject* table = SingleTable(m_objects)) table->SplitCells();
}

void CSelection::EditCellBorders()
{
    // Selected cells are not required here, since the command is also enabled for a cell that was
    // only picked by the table's menu.
    if (CVlxTableObject* table = SingleTable(m_objects)) table->EditCellBorders();
}

// The view's edit, order, align, property and cell commands: which are the view's, when
// each is enabled, and what each runs; and the window messages that reach them.
#include "designer/view/CVellumixView.h"

#include "common/VlxObjectBase.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/VlxTableObject.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/edit/ClipBuffer.h"
#include "designer/view/edit/EditCommandIds.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Decides which editing commands belong to the view, whether each may run now, and what it runs. A
// command that reaches the view's window goes through OnEditingMessage, which runs the view's own
// commands if they are enabled and sends others to the frame. OnEditingCommand splits the work
// into aligning, table cells and the rest, and repeats some of the enabling tests because it does
// not ask IsEditingCommandEnabled itself. Commands that open a sheet or dialog on the selection
// compare the undo history before and after, so that a cancelled one does not mark the document
// modified. Copy, paste and undo have separate queries at the end.
bool IsAlignCommand(unsigned command)
{
    // The test relies on the numeric order of the identifiers: a command inserted inside either
    // range counts as an align command at once.
    return (command >= kCommandAlignLeft && command <= kCommandCentreVertically) ||
           (command >= kCommandSameWidth && command <= kCommandStackDown);
}

// The commands that act on the single selected object's table cells.
bool IsCellCommand(unsigned command)
{
    switch (command) {
    case kCommandCellProperties:
    case kCommandMergeCells:
    case kCommandSplitCells:
    case kCommandSplitCell:
    case kCommandCellBorders:
    case kCommandRemoveCell: return true;
    default: return false;
    }
}

// One selected table with exactly one selected cell.
bool OneTableCellSelected(const CSelection& selection)
{
    // The count is tested first because Head is only used once there is exactly one object.
    if (selection.GetCount() != 1) return false;
    CVlxObjectBase* head = selection.Head();
    return head->Core()->GetKind() == kKindTable && head->SelectedCells().size() == 1;
}

// One selected table with cells selected: what the other cell commands act on.
bool TableCellsSelected(const CSelection& selection)
{
    if (selection.GetCount() != 1) return false;
    CVlxObjectBase* head = selection.Head();
    return head->Core()->GetKind() == kKindTable && !head->SelectedCells().empty();
}

// One selected table whose context menu picked the cell under the click: what that menu's
// Cell Borders acts on, selected cells or not.
bool TableCellPicked(const CSelection& selection)
{
    if (selection.GetCount() != 1) return false;
    CVlxObjectBase* head = selection.Head();
    // The kind test guards the cast, and the returned cell pointer serves as the answer: null
    // means no cell was picked.
    return head->IsKindOf(CVlxTableObject::ClassRecord()) && static_cast<CVlxTableObject*>(head)->GetCurrentCell();
}

// Where the undo history stands: a sheet or dialog that changed something has recorded a
// step, one that was cancelled or changed nothing has not.
std::pair<size_t, const CUndoObject*> HistoryMark(const CUndoRedoBuffer& history)
{
    const auto& steps = history.UndoList();
    // Size and last step are compared together. If a step left the front while another was added,
    // the size could stay at 20 but the last pointer would differ. The pointer is only compared,
    // never followed.
    return {steps.size(), steps.empty() ? nullptr : steps.back().get()};
}

} // namespace

bool CVellumixView::IsEditingCommand(unsigned command)
{
    switch (command) {
    case ID_EDIT_REDO:
    case ID_EDIT_DELETE:
    case ID_EDIT_SELECT_ALL:
    case kCommandBringToFront:
    case kCommandSendToBack:
    case kCommandForwardOne:
    case kCommandBackwardOne:
    case kCommandProperties:
    case kCommandObjectOrder: return true;
    // Align and cell commands are recognised by the same helpers that sort them in
    // OnEditingCommand, so the two places cannot disagree.
    default: return IsAlignCommand(command) || IsCellCommand(command);
    }
}

const CUndoRedoBuffer& CVellumixView::History() const
{
    // The buffer is made on first use; asking about it changes nothing a caller sees.
    return const_cast<CVellumixView*>(this)->UndoBuffer();
}

bool CVellumixView::ObjectBarLabelEditing() const
{
    const DesignerHost* host = GetDesignerHost();
    // Without a host no label counts as being edited.
    return host && host->ObjectBarEditingLabel();
}

bool CVellumixView::IsEditingCommandEnabled(unsigned command) const
{
    // Both the mode and the view state must fit; most of the object commands below build on this.
    const bool designing = m_workingMode == 0 && m_viewState == kViewDesigning;
    const int count = m_selection->GetCount();
    // Aligning needs at least two objects, and it asks for the working mode but not for the view
    // state.
    if (IsAlignCommand(command)) return count >= 2 && m_workingMode == 0;
    switch (command) {
    case ID_EDIT_REDO:
        return !GetEditingWindow() && !ObjectBarLabelEditing() && !History().RedoList().empty() && designing;
    case ID_EDIT_DELETE: return !ObjectBarLabelEditing() && designing && count > 0;
    case ID_EDIT_SELECT_ALL: return !ObjectBarLabelEditing() && designing;
    case kCommandBringToFront: return designing && m_selection->CanBringForward();
    case kCommandSendToBack: return designing && m_selection->CanSendBackward();
    // The one-step commands need exactly one object, while bringing to front accepts several. With
    // two objects selected, this one is off even if both could move.
    case kCommandForwardOne: return designing && count == 1 && m_selection->CanBringForward();
    case kCommandBackwardOne: return designing && count == 1 && m_selection->CanSendBackward();
    case kCommandProperties: return !ObjectBarLabelEditing() && designing && count > 0;
    case kCommandSplitCell:
    case kCommandRemoveCell: return OneTableCellSelected(*m_selection);
    case kCommandObjectOrder: return designing && CurrentToolId() != kToolFillOrder;
    case kCommandCellProperties:
    case kCommandMergeCells:
    case kCommandSplitCells: return designing && TableCellsSelected(*m_selection);
    // Borders accept either selected cells or a cell picked by the menu, so this is on in cases
    // where merging is off.
    case kCommandCellBorders: return designing && (TableCellsSelected(*m_selection) || TableCellPicked(*m_selection));
    // An unlisted command counts as enabled, so a caller has to ask IsEditingCommand first for the
    // answer to mean anything.
    default: return true;
    }
}

void CVellumixView::OnEditingCommand(unsigned command)
{
    if (IsAlignCommand(command)) {
        if (m_selection->GetCount() < 2 || m_workingMode != 0) return;
        m_selection->AlignObjects(command);
        SetModified(TRUE);
        return;
    }
    if (IsCellCommand(command)) {
        // Editing ends before the history is marked, so a step recorded by closing the editor is
        // not taken for one made by this command.
        EndEditing();
        if (m_selection->GetCount() != 1) return;
        const auto before = HistoryMark(History());
        switch (command) {
        case kCommandCellProperties: m_selection->ShowCellProperties(); break;
        case kCommandMergeCells: m_selection->MergeCells(); break;
        // Both split commands run the same code; they differ only in when they are enabled, one
        // needing a single cell and the other at least one.
        case kCommandSplitCells:
        case kCommandSplitCell: m_selection->SplitCells(); break;
        case kCommandCellBorders: m_selection->EditCellBorders(); break;
        case kCommandRemoveCell: m_selection->RemoveSelectedCell(); break;
        default: break;
        }
        // If the history held 4 steps before and holds 5 now, the command changed something. An
        // equal mark means it was cancelled or had no effect.
        if (HistoryMark(History()) != before) SetModified(TRUE);
        return;
    }
    const auto reorder = [this](LONG undoType, bool forward, bool all) {
        EndEditing();
        // The record is made before the objects move, while the old order can still be captured.
        AddUndoRecord(undoType, nullptr, FALSE);
        if (forward) m_selection->BringForward(all);
        else m_selection->SendBackward(all);
        SetModified(TRUE);
    };
    // BringForward and SendBackward would move every selected object, so the one-step commands
    // check the count here.
    const bool single = m_selection->GetCount() == 1;
    switch (command) {
    case ID_EDIT_REDO: EditRedo(); break;
    case ID_EDIT_DELETE: EditDelete(); break;
    case ID_EDIT_SELECT_ALL: SelectAllObjects(); break;
    case kCommandBringToFront:
        // Asking first keeps a command with nothing to move from leaving an undo step and a
        // modified mark behind.
        if (m_selection->CanBringForward()) reorder(kUndoBringToFront, true, true);
        break;
    case kCommandSendToBack:
        if (m_selection->CanSendBackward()) reorder(kUndoSendToBack, false, true);
        break;
    case kCommandForwardOne:
        if (single && m_selection->CanBringForward()) reorder(kUndoMoveUpward, true, false);
        break;
    case kCommandBackwardOne:
        if (single && m_selection->CanSendBackward()) reorder(kUndoMoveDownward, false, false);
        break;
    case kCommandProperties: {
        EndEditing();
        // Asked again after EndEditing, so the sheet is opened only for a selection that still has
        // objects.
        if (m_selection->IsEmpty()) break;
        const auto before = HistoryMark(History());
        m_selection->ShowProperties();
        if (HistoryMark(History()) != before) SetModified(TRUE);
        break;
    }
    // No modified mark is set here, because OnObjectOrder gives the dialog a callback for it.
    case kCommandObjectOrder: OnObjectOrder(); break;
    default: break;
    }
}

// True means the message is finished here, false that default handling follows. The result is
// written only in the cases that set it, so the caller has to give it a starting value.
bool CVellumixView::OnEditingMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result)
{
    switch (message) {
    case plat::WM_COMMAND: {
        // Commands posted to the view (the Delete key of the main frame, a context menu run
        // by the view) take the frame's way, so that each meets its enabling rule once.
        const unsigned command = plat::LOWORD(static_cast<uintptr_t>(wParam));
        // The view's own commands are checked and run here; the frame checks the others, so
        // neither kind is tested twice.
        if (IsViewCommand(command)) {
            if (IsViewCommandEnabled(command)) OnViewCommand(command);
        } else {
            *result = plat::SendMessage(FrameHandle(), message, wParam, lParam);
        }
        return true;
    }
    case plat::WM_KEYDOWN:
        // The key deletes only outside an in-place editor, where the same key has to reach the
        // text.
        if (wParam == plat::VK_DELETE && !GetEditingWindow() && m_workingMode == 0 && !m_selection->IsEmpty())
            EditDelete();
        return false; // the default handling follows
    // A wParam of 1 undoes and other values redo, lParam giving the number of steps: 1 with 3
    // undoes three. OnUndoSteps ignores a count of zero or less.
    case FVM_UNDOSTEPS: OnUndoSteps(wParam == 1, static_cast<int>(lParam)); return true;
    case FVM_SELECTOBJECT:
        // The result is 1 even when no object was found, so it confirms the message and not the
        // selection.
        OnSelectFromList(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        *result = 1;
        return true;
    case FVM_DESELECTOBJECT: OnDeselectFromList(static_cast<LONG>(wParam), static_cast<LONG>(lParam)); return true;
    case FVM_SELECTIONMENU: OnSelectionMenu(wParam == 1); return true;
    default: return false;
    }
}

bool CVellumixView::CanEditCopy() const
{
    // EditCopy repeats the selection tests but not the label test, which is made only here.
    return !ObjectBarLabelEditing() && !m_selection->IsEmpty() && !m_selection->IsTracking();
}

bool CVellumixView::CanEditPaste() const
{
    return !ObjectBarLabelEditing() && !GetClipBuffer().IsEmpty() && !m_selection->IsTracking();
}

bool CVellumixView::CanEditUndo() const
{
    // The working mode is not part of this answer; EditUndo tests it for itself and returns
    // without effect in mode 1.
    return !ObjectBarLabelEditing() && !History().UndoList().empty() && CurrentToolId() != kToolFillOrder;
}

/*
 * Decides what a press, move, release or double click means for the selection: select, collect,
 * move, rubber-band, pick table cells or open a text for typing. A press is first tested against
 * the selected objects, whose hit code picks the branch, and only code -1 leads to a search among
 * the form's other objects. CSelection holds the track that moves and releases then feed; the tool
 * keeps just the flag that lets a second press end a drag in click mode. Hit tests on the
 * selection take document points, while tracking and the view's own hit test take client points.
 */
#include "designer/view/SelectionTools.h"

#include "common/KeyState.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/VlxTableObject.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/RubberBand.h"
#include "designer/view/edit/EditCommandIds.h"
#include "designer/view/edit/InPlaceEditor.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>

namespace {

plat::WPARAM IdOf(CVlxObjectBase* object) { return static_cast<plat::WPARAM>(object->Core()->GetId()); }

// Whether the client point lies over the window of another form than the view's.
bool OverAnotherForm(CVellumixView* view, plat::Point point)
{
    QWidget* widget = view->GetWidget();
    // A point inside the view's own client area never counts as another form, whatever widget lies
    // there.
    if (!widget || view->GetClientRect().PtInRect(point)) return false;
    // Climbs the parents to the enclosing MDI subwindow, or gives null for a widget outside any
    // form.
    const auto formOf = [](QWidget* w) -> QWidget* {
        for (; w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) return w;
        return nullptr;
    };
    QWidget* other = formOf(QApplication::widgetAt(widget->mapToGlobal(QPoint(point.x, point.y))));
    // Over no form at all, such as a toolbar or the desktop, the answer is false.
    return other && other != formOf(widget);
}

// Works on its own copy, so the caller still has the client point for tracking.
plat::Point DocPoint(IFileComponent* document, plat::Point point)
{
    document->ClientToDoc(&point.x, &point.y);
    return point;
}

bool CellSelected(CVlxObjectBase* table, CVlxObjectBase* cell)
{
    const VlxObjectList& cells = table->SelectedCells();
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The cell of the table under the document point (the table's own hit test keeps it).
CVlxObjectBase* CellAt(CVlxObjectBase* table, plat::Point doc)
{
    table->HitTestCode(doc.x, doc.y);
    return table->GetHitCell();
}

} // namespace

void CSelectTool::BeginSelectionTrack(CSelection& selection, LONG code, plat::Point point)
{
    // Neither of the next two calls is given the code, so it has to be stored first.
    selection.SetHitCode(code);
    selection.SetTrackingCursor();
    selection.BeginTrack(point.x, point.y);
    if (ClickMode() && selection.IsTracking()) m_secondClick = true;
}

void CSelectTool::AddHitObject(CVellumixView* view, CVlxObjectBase* object, LONG code, plat::Point point,
                               bool beginTrack)
{
    CSelection& selection = view->Selection();
    // Picked cells belong to a table selected alone. Before another object joins it, the table is
    // taken out, its cell list emptied, and the table added again as a whole.
    if (selection.GetCount() == 1 && !selection.Head()->SelectedCells().empty()) {
        CVlxObjectBase* only = selection.Head();
        selection.RemoveAll(TRUE);
        only->SelectedCells().clear();
        selection.Add(only, TRUE);
        view->SendMessage(OBM_SYNCSELECTION, 0, 1);
    }
    // The two frame calls bracket the change: the first works on the set as it was, the second on
    // the set with the new object.
    selection.DrawMultiFrame();
    selection.Add(object, TRUE);
    selection.DrawMultiFrame();
    view->SendMessage(OBM_SELECTITEM, IdOf(object), 0);
    if (beginTrack) {
        // A sole object starts a drag at once, with code -3 turned into 0 so that the whole object
        // is tracked. With Shift held and others already selected, the click only collects and no
        // drag begins.
        if (selection.GetCount() == 1) BeginSelectionTrack(selection, code == -3 ? 0 : code, point);
        else if (!IsKeyDown(kShiftKey)) BeginSelectionTrack(selection, 0, point);
    }
    selection.UpdateAttributeBars();
}

void CSelectTool::OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    CSelection& selection = view->Selection();
    // In click mode this press is the end of the drag that the previous one began, so it must not
    // select anything.
    if (ClickMode() && m_secondClick) {
        EndDrag(view, document, point.x, point.y, TRUE);
        return;
    }
    const plat::Point doc = DocPoint(document, point);
    const bool shift = IsKeyDown(kShiftKey);
    const bool control = IsKeyDown(kControlKey);
    LONG code = -1;
    CVlxObjectBase* hit = selection.HitTest(doc.x, doc.y, &code);

    // Cells can be picked only while at most one object is selected; with more, -3 is treated
    // below as a hit on the object.
    if (code == -3 && selection.GetCount() < 2 && hit) {
        CVlxObjectBase* cell = CellAt(hit, doc);
        if (cell && shift) {
            // Shift toggles one cell and leaves the table's other picked cells alone.
            if (!CellSelected(hit, cell)) {
                selection.AddCell(cell);
                view->SendMessage(OBM_SELECTITEM, IdOf(cell), 1);
            } else {
                selection.RemoveCell(cell);
                view->SendMessage(OBM_SYNCSELECTION, IdOf(cell), 1);
            }
            selection.UpdateAttributeBars();
            return;
        }
        // A plain click on an unpicked cell makes it the only one. A cell already picked falls
        // through as code 0, so a further click can open it for typing or move the table.
        if (cell && !CellSelected(hit, cell)) {
            selection.RemoveAll(TRUE);
            hit->SelectedCells() = {cell};
            CVlxTableObject::MarkCellSelectionOf(hit);
            selection.Add(hit, TRUE);
            view->SendMessage(OBM_SYNCSELECTION, 0, 1);
            view->SendMessage(OBM_SELECTITEM, IdOf(cell), 1);
            selection.UpdateAttributeBars();
            return;
        }
    }
    if (code == -3) code = 0;

    if (code == -1) {
        // Shift keeps the present selection, so that the object or band that follows adds to it.
        if (!shift) {
            selection.RemoveAll(TRUE);
            view->SendMessage(OBM_SYNCSELECTION, 0, 0);
        }
        LONG objectCode = -1;
        CVlxObjectBase* under = view->HitTestObject(point.x, point.y, &objectCode);
        if (!under) {
            plat::Rect band;
            // The band runs its own modal loop, so the drag is over when this returns. Its corners
            // come in drag order and are normalised before use.
            if (TrackRubberBand(view, point, &band)) {
                band.Normalize();
                view->SelectObjectsInRect(band.left, band.top, band.right, band.bottom);
                selection.UpdateAttributeBars();
            }
            return;
        }
        AddHitObject(view, under, objectCode, point, true);
        return;
    }
    if (code == -2) {
        // Code -2 drags the selection as it stands; with Shift and an object under the pointer,
        // that object joins it instead and no drag starts.
        if (!hit || !shift) BeginSelectionTrack(selection, -2, point);
        else AddHitObject(view, hit, 0, point, false);
        return;
    }
    if (!hit) return;
    if (shift) {
        // Shift on the sole selected object drags it rather than leaving nothing selected. Among
        // several it takes the object out, and with Control puts it straight back as the latest
        // added: 3 selected become 2, then 3 again.
        if (selection.GetCount() == 1) {
            BeginSelectionTrack(selection, code, point);
        } else {
            selection.Remove(hit);
            if (control) {
                selection.DrawMultiFrame();
                selection.Add(hit, TRUE);
                selection.DrawMultiFrame();
            }
        }
        return;
    }
    if (selection.GetCount() > 1) {
        // A plain click on one of several narrows the selection to it, and the count of 1 then
        // lets the blocks below offer it the click or start a drag. With Control all stay selected
        // and neither happens.
        if (!control) {
            selection.RemoveAll(TRUE);
            view->SendMessage(OBM_SYNCSELECTION, 0, 0);
            selection.Add(hit, TRUE);
            view->SendMessage(OBM_SELECTITEM, IdOf(hit), 0);
        } else {
            selection.Remove(hit);
            selection.DrawMultiFrame();
            selection.Add(hit, TRUE);
            selection.DrawMultiFrame();
        }
    }
    // Only code 0 with at most one picked cell is offered for typing; any other code goes straight
    // to tracking.
    if (selection.GetCount() == 1 && code == 0 && hit->SelectedCells().size() <= 1) {
        // The object may take the click itself (in-place editing) before it moves.
        const VlxObjectList kept = hit->SelectedCells();
        const bool keptByUser = CVlxTableObject::IsCellSelectionOnFor(hit);
        // The object is deselected before it is offered the click. If it declines with a nonzero
        // result, its cells, their mark and the selection are put back from the copies taken
        // above.
        selection.RemoveAll(TRUE);
        if (hit->OnFillClick(doc.x, doc.y) == 0) {
            view->NoteEditingStarted(hit);
            // The click goes on into the editor it opened: the caret lands where it was.
            inplace::PassClickToEditor(view, point, false);
            return;
        }
        hit->SelectedCells() = kept;
        if (keptByUser) CVlxTableObject::MarkCellSelectionOf(hit);
        selection.Add(hit, TRUE);
    }
    if (selection.GetCount() == 1) BeginSelectionTrack(selection, code, point);
    selection.UpdateAttributeBars();
}

void CSelectTool::OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    // A double click opens the object's property sheet, but for an object whose text a click
    // opens for typing: a label, or an add-in object such as a rotated or circle text. That
    // text opens with the word under the pointer selected, whether or not the object was
    // selected before (when it was, the first press opened it already).
    CSelection& selection = view->Selection();
    // The double click's press may have begun a move that has not gone anywhere yet.
    if (selection.IsTracking()) EndDrag(view, document, point.x, point.y, TRUE);
    // EndDrag leaves the track alone when the view lacks the capture, so tracking is checked
    // again.
    if (selection.IsTracking() || selection.GetCount() > 1) return;
    const plat::Point doc = DocPoint(document, point);
    LONG code = -1;
    CVlxObjectBase* only = nullptr;
    if (selection.GetCount() == 1) {
        only = selection.HitTest(doc.x, doc.y, &code);
        // The pointer must be on the one selected object; past this point the object is known not
        // to be null.
        if (only != selection.Head()) return;
    } else {
        // The first press opened a table's cell for typing, which this press closed again:
        // the double click is the table's.
        only = view->HitTestObject(point.x, point.y, &code);
        if (!only || only->Core()->GetKind() != kKindTable) return;
        view->SelectCreated(only);
    }
    const bool label = only->Core()->GetKind() == kKindStatic;
    const bool addIn = only->IsExternalType() && code == 0;
    // The command names no object, so the one meant must be selected before this is called.
    const auto openSheet = [view] { plat::SendMessage(view->GetSafeHwnd(), plat::WM_COMMAND, kCommandProperties, 0); };
    if (!label && !addIn) return openSheet();
    // A label hit with any other code neither opens for typing nor shows its sheet.
    if (code != 0) return;
    selection.RemoveAll(TRUE);
    // An add-in object that takes the click without opening a text opens its sheet.
    if (only->OnFillClick(doc.x, doc.y) != 0 || (addIn && !view->GetEditingWindow())) {
        selection.Add(only, TRUE);
        if (addIn) openSheet();
        return;
    }
    view->NoteEditingStarted(only);
    inplace::PassClickToEditor(view, point, true);
}

void CSelectTool::OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (!ClickMode()) EndDrag(view, document, point.x, point.y, TRUE);
}

void CSelectTool::EndDrag(CVellumixView* view, IFileComponent*, LONG x, LONG y, BOOL)
{
    // Cleared even if the track is already gone, or the next press in click mode would be
    // swallowed.
    m_secondClick = false;
    CSelection& selection = view->Selection();
    if (!selection.IsTracking() || !HasCapture(view)) return;
    // Tracks with a positive hit code skip this test and end normally even over another form.
    if (selection.HitCode() <= 0 && OverAnotherForm(view, {x, y})) {
        // Let go over another form's window: the objects cannot move there, and not to the
        // edge of their own page either; they stay where they were.
        selection.EndTrack(x, y, FALSE);
        view->Invalidate(true);
        return;
    }
    // Control is read at the end of the drag, so pressing or letting go of it on the way decides
    // between copying and moving.
    if (IsKeyDown(kControlKey)) selection.EndTrackDuplicate(x, y);
    else selection.EndTrack(x, y, TRUE);
}

void CSelectTool::OnMouseMove(CVellumixView* view, IFileComponent*, UINT, plat::Point point)
{
    CSelection& selection = view->Selection();
    // Another window may have taken the capture in mid-drag; the next move finds that out, drops
    // the track uncommitted and repaints.
    if (selection.IsTracking() && !HasCapture(view)) {
        selection.EndTrack(point.x, point.y, FALSE);
        m_secondClick = false;
        view->Invalidate(true);
        return;
    }
    if (selection.IsTracking()) selection.TrackTo(point.x, point.y);
}

void CSelectTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    CSelection& selection = view->Selection();
    // A right press during a drag only cancels it; menus are for when nothing is being tracked.
    if (selection.IsTracking() && HasCapture(view)) {
        selection.EndTrack(point.x, point.y, FALSE);
        m_secondClick = false;
        return;
    }
    const plat::Point doc = DocPoint(document, point);
    LONG code = -1;
    CVlxObjectBase* hit = selection.HitTest(doc.x, doc.y, &code);
    if (code == -3) {
        CVlxObjectBase* cell = hit ? CellAt(hit, doc) : nullptr;
        // The cell menu needs a cell that is already picked; over any other cell the click counts
        // as one on the table itself.
        if (selection.GetCount() < 2 && cell && CellSelected(hit, cell)) {
            selection.ShowCellContextMenu();
            return;
        }
        code = 0;
    }
    // Outside the selection, the object under the pointer is selected alone before its menu opens,
    // so the two agree. On empty ground the click just ends any editing and leaves the selection
    // as it is.
    if (code == -1) {
        LONG objectCode = -1;
        CVlxObjectBase* under = view->HitTestObject(point.x, point.y, &objectCode);
        if (!under) {
            view->EndEditing();
            return;
        }
        selection.RemoveAll(TRUE);
        view->SendMessage(OBM_SYNCSELECTION, 0, 0);
        selection.Add(under, TRUE);
        view->SendMessage(OBM_SELECTITEM, IdOf(under), 0);
        selection.UpdateAttributeBars();
        if (under->GetExtension()) under->GetExtension()->ShowContextMenu();
        return;
    }
    // Several selected objects share the selection's menu; a single one shows the menu of its own
    // extension.
    if (code == -2 || selection.GetCount() != 1) {
        selection.ShowContextMenu();
        return;
    }
    if (hit && hit->GetExtension()) hit->GetExtension()->ShowContextMenu();
}

BOOL CSelectTool::OnSetCursor(CVellumixView* view, IFileComponent*, UINT, UINT)
{
    // The arrow is the fallback for when the selection has no cursor of its own to show.
    if (!view->Selection().UpdateCursor()) plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW));
    return TRUE;
}

/*
 * Handles clicks for ordering fields and for filling them in. The order tool remembers the last
 * placed field and its index, and each click puts the next field right behind it, keeping the
 * view's fill-order list and the current layer's object list in step. The fill-in tool keeps no
 * state of its own: it hit-tests the point, converts it to document units and lets the object
 * under it act. On a mouse move it shows the field's description instead.
 */
#include "designer/view/FillTools.h"

#include "common/KeyState.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/edit/InPlaceEditor.h"
#include "designer/view/undo/PageObjects.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

// Moves the element at from to stand at to (an index of the list without it).
template <typename T>
void MoveTo(std::vector<T>& list, size_t from, size_t to)
{
    // The element is copied out before the erase, and the target counts in the shortened list:
    // moving index 3 of A B C D to 1 gives A D B C. A target past the end appends.
    T item = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(to, list.size())), item);
}

// The field whose description the fill-in tool shows: the object hit with code 0, or the
// cell hit on a table (-3); visible on the current repeat, on a visible layer and fillable.
CVlxObjectBase* TipField(CVlxObjectBase* object, LONG code)
{
    // An object without a layer counts as being on a visible one. The fillable test applies to the
    // field finally chosen, so for a table it is the cell that must be fillable, not the table.
    if (!object || !object->Core() || !object->Core()->IsVisibleOnCurrentRepeat()) return nullptr;
    auto* layer = static_cast<CVlxLayerBase*>(object->Core()->GetLayer());
    if (layer && layer->GetRecord()->visible == 0) return nullptr;
    CVlxObjectBase* field = code == 0 ? object : code == -3 ? object->GetHitCell() : nullptr;
    if (!field || !field->Core() || !field->Core()->GetFillable()) return nullptr;
    return field;
}

// A data cell of a table stands for its cells in every row: its rectangle reaches down over
// all of them (a cell below the label row, or any cell without one).
void ReachOverRows(IFileComponent* document, CVlxObjectBase* cell, plat::Rect* r)
{
    CVlxObjectBase* table = undo::FindOnPage(document, cell->Core()->GetParentTableId());
    const auto style = QueryObjectInterface<IRectStyle>(table, IID_IRectStyle);
    const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
    plat::Rect tableRect;
    TableFormatBlock format;
    if (!style || !cells || FAILED(style->GetRect(&tableRect)) || FAILED(cells->GetTableFormat(&format))) return;
    // With the table top at 100 and a label height of 30, a label cell ending at 130 stays as it
    // is, since 130 < 130 fails. A data cell ending at 150 passes and, with 5 rows of 20, reaches
    // down by 20 * 4 to 230.
    if (format.labelRowShown == 0 || tableRect.top + format.labelHeight < r->bottom)
        r->bottom += format.rowHeight * (format.rows - 1);
}

} // namespace

void CFillOrderTool::ResetPick()
{
    m_lastField = nullptr;
    // With -1 no index counts as already picked, and together with the null field this makes the
    // next click start the order from the front.
    m_lastIndex = -1;
}

void CFillOrderTool::RecordChange(CVellumixView* view)
{
    view->CommitUndoRecord();
    view->SetModified(TRUE);
}

void CFillOrderTool::MoveAfterLast(CVellumixView* view, IFileComponent* document, CVlxObjectBase* field, LONG index)
{
    VlxObjectList& order = view->FillOrderList();
    // Taking out a field that stood before the last one shifts the last one down by one. In A B C
    // D with the last at 2, moving A uses target 2 and gives B C A D; with the last at 0, moving D
    // uses target 1 and gives A D B C.
    const auto target = static_cast<size_t>(index < m_lastIndex ? m_lastIndex : m_lastIndex + 1);
    MoveTo(order, static_cast<size_t>(index), target);
    CVlxLayerBase* layer = nullptr;
    // From here on only the layer's list is concerned. Without a layer, or when the field is not
    // directly in its list, the fill order keeps its change and the layer stays untouched.
    if (FAILED(document->GetCurrentLayer(&layer, -1)) || !layer) return;
    VlxObjectList& objects = *layer->GetObjectList();
    const auto self = std::find(objects.begin(), objects.end(), field);
    if (self == objects.end()) return;
    objects.erase(self);
    // Searched after the erase, which invalidates earlier positions. If the last field is not in
    // this layer, the field goes to the end.
    const auto anchor = std::find(objects.begin(), objects.end(), m_lastField);
    objects.insert(anchor == objects.end() ? objects.end() : anchor + 1, field);
}

void CFillOrderTool::OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    LONG index = -1;
    CVlxObjectBase* field = view->HitTestFillOrder(point.x, point.y, &index);
    if (!field) return;
    // Shift only picks the field after which the next click continues; nothing moves and the form
    // is not marked modified.
    if (IsKeyDown(kShiftKey)) {
        const LONG previous = m_lastIndex;
        m_lastField = field;
        m_lastIndex = index;
        view->DrawFillOrder(previous, previous, nullptr, nullptr);
        view->DrawFillOrder(index, index, nullptr, nullptr);
        return;
    }
    if (index == m_lastIndex) return;
    VlxObjectList& order = view->FillOrderList();
    if (!m_lastField) {
        m_lastField = field;
        m_lastIndex = 0;
        if (index != 0) {
            // Taken before the move, because afterwards the front of the order is the clicked
            // field itself. The layer's list then gets the field just before this one.
            CVlxObjectBase* first = order.front();
            MoveTo(order, static_cast<size_t>(index), 0);
            CVlxLayerBase* layer = nullptr;
            if (SUCCEEDED(document->GetCurrentLayer(&layer, -1)) && layer) {
                VlxObjectList& objects = *layer->GetObjectList();
                objects.erase(std::find(objects.begin(), objects.end(), field));
                objects.insert(std::find(objects.begin(), objects.end(), first), field);
            }
            RecordChange(view);
        }
        view->DrawFillOrder(0, -1, nullptr, nullptr);
        return;
    }
    // The last field slides down one place, so the moved field lands on m_lastIndex itself and the
    // index stays. For A B C D with the last at 2, clicking A puts it at 2. Only the numbers from
    // index to last change, hence the range redrawn.
    if (index < m_lastIndex) {
        const LONG last = m_lastIndex;
        MoveAfterLast(view, document, field, index);
        // Set only after MoveAfterLast, which still searches for the previous field as its anchor.
        m_lastField = field;
        view->DrawFillOrder(index, last, nullptr, nullptr);
        RecordChange(view);
        return;
    }
    // The field already follows the last one, so only the pick advances; no undo record is
    // committed and the form is not marked modified.
    if (index == m_lastIndex + 1) {
        ++m_lastIndex;
        view->DrawFillOrder(m_lastIndex - 1, m_lastIndex, nullptr, nullptr);
    } else {
        MoveAfterLast(view, document, field, index);
        ++m_lastIndex;
        view->DrawFillOrder(m_lastIndex - 1, -1, nullptr, nullptr);
        RecordChange(view);
    }
    m_lastField = field;
}

void CFillInTool::OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    LONG code = -1;
    CVlxObjectBase* object = view->HitTestObject(point.x, point.y, &code);
    // Of the negative hit codes only -3, a table cell, may be filled in; the right button below
    // refuses that one too.
    if (!object || (code < 0 && code != -3)) return;
    // Copies are converted because the original client point is still needed to pass the click on
    // to the editor.
    LONG x = point.x;
    LONG y = point.y;
    document->ClientToDoc(&x, &y);
    // A nonzero result ends the click here, so the focus is looked at only after a result of 0.
    if (object->OnFillClick(x, y) != 0) return;
    // The field's window opens under the pointer; when its text box has the focus, the click
    // goes on into it, so that the caret lands at the character clicked, not before the
    // text. Another window (an image field's, whose choice this click ran) gets nothing.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->testAttribute(Qt::WA_InputMethodEnabled)) inplace::PassClickToEditor(view, point, false);
}

void CFillInTool::OnMouseMove(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    LONG code = -1;
    CVlxObjectBase* hit = view->HitTestObject(point.x, point.y, &code);
    CVlxObjectBase* field = TipField(hit, code);
    if (!field) return;
    plat::Rect r;
    field->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    if (field->Core()->GetParentTableId() != 0) ReachOverRows(document, field, &r);
    // Both corners are converted on their own and the result is normalized, so the tip gets an
    // ordered rectangle even if the conversion swaps the edges.
    document->DocToClient(&r.left, &r.top);
    document->DocToClient(&r.right, &r.bottom);
    const char* description = field->Core()->GetDescription();
    view->ShowFieldTip(r.Normalized(), description ? description : "", point);
}

void CFillInTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    LONG code = -1;
    CVlxObjectBase* object = view->HitTestObject(point.x, point.y, &code);
    if (!object || code < 0) return;
    LONG x = point.x;
    LONG y = point.y;
    document->ClientToDoc(&x, &y);
    object->OnFillRightClick(x, y);
}

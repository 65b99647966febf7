// The user's work in the object list bar's lists: picking rows, the context menu, renaming
// in place and the lock marks.
#include "designer/shell/CFormObjectBar.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/ShownTitle.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ViewFeedbackDC.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QTreeWidget>

#include <set>

namespace {

// Turns what the user does in the two lists into messages to the frame and changes to the objects.
// A row is tied to its object only by the identifier stored under Qt::UserRole in column 0, and
// each handler looks the object up again from it. Selection changes are sent to the parent frame,
// except while m_suppress says that the code itself is changing the lists. Renaming and locking
// change the objects directly, and RecordModify has to run before the change so that undo gets the
// old state. The view is reached through the owner of the first layer, so it is null until layers
// are set.
LONG IdOfIndex(const QModelIndex& index)
{
    return static_cast<LONG>(index.siblingAtColumn(0).data(Qt::UserRole).toLongLong());
}

// The rows of a selection change, once each.
std::set<int> RowsOf(const QItemSelection& selection)
{
    std::set<int> rows;
    for (const QModelIndex& index : selection.indexes()) rows.insert(index.row());
    return rows;
}

// Whether a selection of whole rows holds exactly one row (without listing a long one).
bool OnlyOneRow(const QItemSelection& selection)
{
    int rows = 0;
    for (const QItemSelectionRange& range : selection)
        if ((rows += range.height()) > 1) return false;
    return rows == 1;
}

// An object on a hidden layer, or a table's cell field, cannot be picked from the list.
bool Pickable(CVlxObjectBase* object)
{
    // An object without a layer counts as visible.
    auto* layer = static_cast<CVlxLayerBase*>(object->Core()->GetLayer());
    return (!layer || layer->GetRecord()->visible != 0) && object->Core()->GetParentTableId() == 0;
}

} // namespace

void CFormObjectBar::ConnectList(QTreeWidget* list, bool cellList)
{
    // This connects to the selection model the list has now; giving the list another one would
    // leave the handlers silent.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     [this, cellList](const QItemSelection& selected, const QItemSelection& deselected) {
                         if (cellList) OnCellSelectionChanged(selected, deselected);
                         else OnObjectSelectionChanged(selected, deselected);
                     });
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [this, cellList] { OnContextMenu(cellList); });
    if (!cellList)
        QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                         [this](int column) { OnColumnClick(column); });
}

// Null at any missing step: no layers, a layer without an owner, a failed call or no window.
// Callers have to test for it.
plat::HWND CFormObjectBar::ViewWindow() const
{
    IFileComponent* document = m_layers && !m_layers->empty() ? m_layers->front()->GetOwner() : nullptr;
    plat::Window* view = nullptr;
    if (!document || FAILED(document->GetViewWindow(&view)) || !view) return nullptr;
    return view->GetSafeHwnd();
}

// Also null when the window found is not a CVellumixView.
CVellumixView* CFormObjectBar::View() const
{
    return dynamic_cast<CVellumixView*>(plat::Window::FromHandle(ViewWindow()));
}

void CFormObjectBar::OnObjectSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeWidget* list = m_objectList.List();
    const plat::HWND frame = plat::GetParent(GetSafeHwnd());
    const std::set<int> added = RowsOf(selected);
    if (!m_suppress) {
        for (int row : added) {
            const QModelIndex index = list->model()->index(row, 0);
            CVlxObjectBase* object = FindObject(IdOfIndex(index));
            if (!object || !Pickable(object)) {
                // The refused row is deselected again at once. The guard stops the nested
                // selection signal from telling the frame to drop an object it was never asked to
                // select.
                m_suppress = true;
                list->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
                m_suppress = false;
                continue;
            }
            plat::SendMessage(frame, FVM_SELECTOBJECT, static_cast<plat::WPARAM>(IdOfIndex(index)), 0);
        }
        // Dropped rows are reported after the new ones, so when the user moves from one row to
        // another the frame hears of the new object first.
        for (int row : RowsOf(deselected))
            plat::SendMessage(frame, FVM_DESELECTOBJECT,
                              static_cast<plat::WPARAM>(IdOfIndex(list->model()->index(row, 0))), 0);
    }
    // The cell list shows the cells of a table that has just become the only selected row.
    if (QTreeWidget* cells = m_cellList.List(); cells->topLevelItemCount() > 0) {
        // This part runs under m_suppress too, so the earlier value is restored instead of false.
        // The guard keeps the vanishing cell rows from being reported as deselected.
        const bool old = m_suppress;
        m_suppress = true;
        m_cellRows.Clear();
        m_suppress = old;
    }
    // Clicking one table while another row was selected adds one row and leaves one selected, so
    // its cells are listed. Adding a table with Ctrl leaves two selected, and the cell list stays
    // empty.
    if (added.size() != 1 || !OnlyOneRow(list->selectionModel()->selection())) return;
    CVlxObjectBase* object = FindObject(IdOfIndex(list->model()->index(*added.begin(), 0)));
    if (object && object->Core()->GetKind() == kKindTable) FillCells(object);
}

void CFormObjectBar::OnCellSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (m_suppress) return;
    CVlxObjectBase* table = SingleSelectedObject();
    if (!table) return;
    const plat::HWND frame = plat::GetParent(GetSafeHwnd());
    // The table's identifier goes along as lParam and marks the row as a cell field; object rows
    // are sent with 0 there.
    const auto tableId = static_cast<plat::LPARAM>(table->Core()->GetId());
    QAbstractItemModel* model = m_cellList.List()->model();
    for (int row : RowsOf(selected))
        plat::SendMessage(frame, FVM_SELECTOBJECT, static_cast<plat::WPARAM>(IdOfIndex(model->index(row, 0))), tableId);
    for (int row : RowsOf(deselected))
        plat::SendMessage(frame, FVM_DESELECTOBJECT, static_cast<plat::WPARAM>(IdOfIndex(model->index(row, 0))),
                          tableId);
}

void CFormObjectBar::OnContextMenu(bool cellList)
{
    const plat::HWND frame = plat::GetParent(GetSafeHwnd());
    if (!cellList) {
        // Posted, so the menu opens after the list has finished with the mouse event. wParam is 0
        // for objects and 1 for cell fields.
        plat::PostMessage(frame, FVM_SELECTIONMENU, 0, 0);
        return;
    }
    CVlxObjectBase* table = SingleSelectedObject();
    if (table && table->Core()->GetKind() == kKindTable && !m_cellList.List()->selectedItems().empty())
        plat::PostMessage(frame, FVM_SELECTIONMENU, 1, 0);
}

std::string CFormObjectBar::TitleOfRow(bool cellList, int row)
{
    return TitleOfId(cellList, (cellList ? m_cellList : m_objectList).IdOfRow(row));
}

std::string CFormObjectBar::TitleOfId(bool cellList, LONG id)
{
    CVlxObjectBase* object = nullptr;
    // A cell field is searched for only in the table the cell list shows now. If there is no table
    // or no such cell, ShownTitle gets null.
    if (cellList) {
        auto table = QueryObjectInterface<ITableObject>(m_cellList.Table(), IID_ITableObject);
        object = table ? table->GetCellObjectById(id) : nullptr;
    } else {
        object = FindObject(id);
    }
    return ShownTitle(object);
}

void CFormObjectBar::RecordModify(const std::vector<CVlxObjectBase*>& objects)
{
    const plat::HWND view = ViewWindow();
    if (!view || objects.empty()) return;
    UndoObjectList list(objects.begin(), objects.end());
    // The list lives on this stack frame and only its address travels, so the message must be
    // sent, not posted.
    plat::SendMessage(view, FVM_ADDUNDO, kUndoModifyProperty, reinterpret_cast<plat::LPARAM>(&list));
}

void CFormObjectBar::OnEndLabelEdit(bool cellList, int row, const std::string& text)
{
    CVlxObjectBase* changed = nullptr;
    CVlxObjectBase* recorded = nullptr;
    if (cellList) {
        auto table = QueryObjectInterface<ITableObject>(m_cellList.Table(), IID_ITableObject);
        changed = table ? table->GetCellObjectById(m_cellList.IdOfRow(row)) : nullptr;
        // Undo records the whole table for a renamed cell field, while the title is set on the
        // cell itself.
        recorded = m_cellList.Table();
    } else {
        changed = recorded = FindObject(m_objectList.IdOfRow(row));
    }
    if (!changed || !recorded) return;
    const char* title = changed->Core()->GetTitle();
    // A null title counts as empty, so leaving an untitled object's editor empty adds no undo
    // step.
    if (text == (title ? title : "")) return;
    RecordModify({recorded});
    changed->Core()->SetTitle(text.c_str());
}

void CFormObjectBar::OnToggleItemState(int row)
{
    QTreeWidget* list = m_objectList.List();
    CVlxObjectBase* object = list ? FindObject(m_objectList.IdOfRow(row)) : nullptr;
    if (!object) return;
    const plat::HWND viewWindow = ViewWindow();
    // Sent, so the view has handled it before the lock state is read and changed.
    if (viewWindow) plat::SendMessage(viewWindow, FVM_ENDEDIT, 0, 0);
    const BOOL locked = object->Core()->GetLocked();
    const auto repaintMark = [this, list](CVlxObjectBase* changed) {
        // A selected object need not have a row in the list; it changes all the same and only the
        // repaint is skipped. With a row, just the lock box is redrawn.
        if (QTreeWidgetItem* item = m_objectRows.Find(changed->Core()->GetId())) {
            const QRect rect = list->visualItemRect(item);
            list->viewport()->update(QRect(rect.left(), rect.top(), CObjectListCtrl::kLockBoxWidth, rect.height()));
        }
    };
    CVellumixView* view = View();
    // A click on an object outside the selection changes that object alone and leaves the selected
    // ones as they are.
    if (!view || !view->Selection().Contains(object)) {
        RecordModify({object});
        object->Core()->SetLocked(!locked);
        repaintMark(object);
        return;
    }
    // Every selected object in the clicked one's state changes with it, as one step; the
    // selection's marks are drawn off and on again so that they show the new state.
    CSelection& selection = view->Selection();
    std::vector<CVlxObjectBase*> same;
    selection.ForEach([&](CVlxObjectBase* selected) {
        // If the clicked object is unlocked and the selection holds two unlocked objects and a
        // locked one, the two are collected and locked, and the third stays locked. Collecting
        // them first gives RecordModify the complete list before anything changes.
        if (selected->Core()->GetLocked() == locked) same.push_back(selected);
    });
    RecordModify(same);
    const auto drawHandles = [&] {
        ViewFeedbackDC dc(view, view->Component());
        if (!dc) return;
        plat::Rect page;
        view->Component()->GetPageRect(&page);
        dc.get()->DPtoLP(&page);
        // Conversion to logical coordinates can swap top and bottom, depending on the mapping's
        // axis direction, so the rectangle is normalized before use.
        selection.DrawHandles(dc.get(), page.Normalized());
    };
    // Frame and handles are drawn once before the change and once after it, in mirrored order. The
    // calls must stay in pairs, since each second drawing answers a first one.
    selection.DrawMultiFrame();
    drawHandles();
    for (CVlxObjectBase* changed : same) {
        changed->Core()->SetLocked(!locked);
        repaintMark(changed);
    }
    drawHandles();
    selection.DrawMultiFrame();
}

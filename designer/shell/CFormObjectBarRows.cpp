// The object list bar's rows: filling, sorting and the OBM_ messages of the view.
#include "designer/shell/CFormObjectBar.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"

#include <QItemSelection>
#include <QMetaObject>
#include <QTreeWidget>

#include <unordered_map>
#include <vector>

namespace {

// Sets the bar's suppress flag for a scope, restoring what it was.
class Suppressed {
public:
    // The old value is read before the body sets the flag. Scopes may nest: an inner one puts back
    // true, so the flag stays set until the outermost ends.
    explicit Suppressed(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    ~Suppressed() { m_flag = m_old; }
    Suppressed(const Suppressed&) = delete;
    Suppressed& operator=(const Suppressed&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

void CFormObjectBar::SetLayers(VlxLayerList* layers, LONG* currentLayer)
{
    m_layers = layers;
    m_objects.SetLayers(layers);
    m_currentLayer = currentLayer;
    Refill();
}

// The look-up may gather plain object pointers, so each call makes sure that an end of burst is
// queued to drop them again.
CVlxObjectBase* CFormObjectBar::FindObject(LONG id)
{
    if (!m_layers) return nullptr;
    ScheduleBurstEnd();
    return m_objects.Find(id);
}

// Objects that belong to a table are left out, since their parent table id is not zero. With
// m_dataFieldsOnly set, an object must also have a draw object that reports a data field. The
// object itself must not be null.
bool CFormObjectBar::Listed(CVlxObjectBase* object) const
{
    IObjComponent* core = object->Core();
    if (!core || core->GetParentTableId() != 0) return false;
    return !m_dataFieldsOnly || (object->DrawObject() && object->DrawObject()->IsDataField());
}

QTreeWidgetItem* CFormObjectBar::AppendRow(bool cellList, LONG id, CVlxObjectBase* object)
{
    QTreeWidgetItem* row = Rows(cellList).Append(id);
    if (row) FitNameColumn(cellList, object);
    return row;
}

void CFormObjectBar::RemoveRow(bool cellList, LONG id)
{
    // A row already marked to leave is not found here, so naming an object twice in a burst marks
    // only its topmost remaining row, if it has another.
    if (!Rows(cellList).Find(id)) return;
    // An object row goes with the others of the burst (a delete names each object).
    if (!cellList) {
        m_objectRows.MarkLeaving(id);
        ScheduleBurstEnd();
        return;
    }
    const Suppressed quiet(m_suppress);
    m_cellRows.Remove(id);
}

// Builds the object list anew in layer order, then object order within each layer. It does nothing
// until the layers, the current layer and the list widget are all there. The gathered objects are
// dropped first, as they may belong to the former layers.
void CFormObjectBar::Refill()
{
    if (!m_layers || !m_currentLayer || !m_objectList.List()) return;
    VlxPageList* pages = nullptr;
    if (!m_layers->empty() && m_layers->front()->GetOwner()) m_layers->front()->GetOwner()->GetPageList(&pages);
    m_objectList.SetPageList(pages);
    m_objects.Drop();
    const Suppressed quiet(m_suppress);
    m_cellRows.Clear();
    m_objectRows.Clear();
    m_objectNamesWidth = 0;
    for (CVlxLayerBase* layer : *m_layers)
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object && Listed(object)) AppendRow(false, object->Core()->GetId(), object);
}

// Gives null for no selection as well as for several rows. Selections still waiting in
// m_pendingObjects do not count, so a caller that needs them runs ApplyPendingRows first.
CVlxObjectBase* CFormObjectBar::SingleSelectedObject()
{
    QTreeWidget* list = m_objectList.List();
    if (!list) return nullptr;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? FindObject(ObjectBarRowList::IdOf(selected.front())) : nullptr;
}

// Replaces the cell rows with those of the given table, or leaves them as they are when the object
// offers no table interface. SetTable has to come before SortCellList, which asks the cell list
// for its table to get the cell numbers.
void CFormObjectBar::FillCells(CVlxObjectBase* table)
{
    auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
    if (!cells || !m_cellList.List()) return;
    m_cellList.SetTable(table);
    const Suppressed quiet(m_suppress);
    m_cellRows.Clear();
    m_cellNamesWidth = 0;
    int32_t format[19] = {};
    cells->GetTableFormat(format);
    // Without labels the label layer's root cell is not shown.
    CVlxObjectBase* hidden = format[0] == 0 ? cells->GetCellObject(cells->GetLabelRoot()) : nullptr;
    if (VlxObjectList* list = cells->GetCellObjectList())
        for (CVlxObjectBase* cell : *list)
            if (cell && cell != hidden && cell->Core()) AppendRow(true, cell->Core()->GetId(), cell);
    SortCellList();
}

// The pending rows go in first, because the table may have been selected by a message of the same
// burst that the list does not show yet.
void CFormObjectBar::ShowTableCells()
{
    ApplyPendingRows();
    CVlxObjectBase* object = SingleSelectedObject();
    if (object && object->Core()->GetKind() == kKindTable) FillCells(object);
}

// A click on the column already sorted by turns the order round, and a click on another column
// starts ascending. Clicking column 0 three times and then column 1 gives ascending, descending,
// ascending, ascending.
void CFormObjectBar::OnColumnClick(int column)
{
    ApplyPendingRows();
    QTreeWidget* list = m_objectList.List();
    if (!list || list->topLevelItemCount() == 0) return;
    static constexpr ObjectSortKey kKeys[] = {ObjectSortKey::Kind, ObjectSortKey::Layer, ObjectSortKey::LayerThenOrder};
    if (column < 0 || column > 2) return;
    const ObjectSortKey key = kKeys[column];
    // The rows are in no order until the first sort, which therefore always ascends.
    m_descending = m_sorted && key == m_sortKey && !m_descending;
    // Stored only now, since the line above compares the new key with the former one.
    m_sortKey = key;
    m_sorted = true;
    SortObjectList();
}

void CFormObjectBar::SortObjectList()
{
    QTreeWidget* list = m_objectList.List();
    if (!list || !m_layers) return;
    const ObjectSortMap map(*m_layers);
    const ObjectSortKey key = m_sortKey;
    list->setEnabled(false);
    // The comparison refers to the local map, which is sound because the row list lets go of it
    // before Sort returns.
    m_objectRows.Sort([&map, key](LONG a, LONG b) { return map.Compare(a, b, key); },
                      m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    list->setEnabled(true);
}

void CFormObjectBar::SortCellList()
{
    auto table = QueryObjectInterface<ITableObject>(m_cellList.Table(), IID_ITableObject);
    if (!table) return;
    // The cell numbers are fetched once for each row up front, so that the many comparisons of a
    // sort cost a hash look-up each rather than calls into the table.
    std::unordered_map<LONG, LONG> numbers;
    for (const LONG id : m_cellRows.Ids()) {
        if (CVlxObjectBase* cell = table->GetCellObjectById(id))
            numbers.emplace(id, table->GetCellNumberOfObject(cell));
    }
    const auto byNumber = [&numbers](LONG a, LONG b) {
        const auto first = numbers.find(a);
        const auto second = numbers.find(b);
        if (first == numbers.end() || second == numbers.end()) return 0;
        return first->second < second->second ? -1 : (second->second < first->second ? 1 : 0);
    };
    m_cellRows.Sort(byNumber, Qt::AscendingOrder);
}

void CFormObjectBar::Resort()
{
    m_objectList.InvalidateIndex();
    SortObjectList();
    CVlxObjectBase* selected = SingleSelectedObject();
    if (selected && selected->Core()->GetKind() == kKindTable) SortCellList();
}

// Only queues the identifier; the row is marked in ApplyPendingRows. Selecting n objects by n
// messages thus costs one pass over the list and one change of selection. An identifier without a
// row is ignored.
plat::LRESULT CFormObjectBar::OnSelectItem(LONG id, bool cellList)
{
    // A cell's row exists once its table's row is selected, which may still be pending.
    if (cellList) ApplyPendingRows();
    if (!Rows(cellList).Find(id)) return 0;
    (cellList ? m_pendingCells : m_pendingObjects).push_back(id);
    ScheduleBurstEnd();
    return 0;
}

namespace {

// The rows of the identifiers (the topmost row of each) as one selection of row ranges,
// and the row of the last identifier named, -1 when none has a row.
QItemSelection RowsOfIds(QTreeWidget* list, const std::vector<LONG>& ids, int* lastRow)
{
    // Each identifier maps to the place of its row, -1 until met. For ids 7, 3, 7 and rows 3, 5,
    // 7, 7 the places are 0 and 2: the second row of 7 is skipped as its place is already set, and
    // the last row is 2. Walking from the top yields the ascending order that RowRanges needs.
    std::unordered_map<LONG, int> wanted;
    for (LONG id : ids) wanted.emplace(id, -1);
    std::vector<int> rows;
    rows.reserve(wanted.size());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const auto found = wanted.find(ObjectBarRowList::IdOf(list->topLevelItem(i)));
        if (found == wanted.end() || found->second >= 0) continue;
        found->second = i;
        rows.push_back(i);
    }
    *lastRow = ids.empty() ? -1 : wanted[ids.back()];
    return ObjectBarRowList::RowRanges(*list->model(), rows);
}

} // namespace

// Brings the lists up to date with the messages queued so far. Leaving rows go first, because the
// selection is worked out from row places, which their going would shift.
void CFormObjectBar::ApplyPendingRows()
{
    {
        const Suppressed quiet(m_suppress);
        m_objectRows.TakeLeavingRows();
    }
    for (const bool cellList : {false, true}) {
        std::vector<LONG>& pending = cellList ? m_pendingCells : m_pendingObjects;
        QTreeWidget* list = (cellList ? m_cellList : m_objectList).List();
        if (pending.empty() || !list) continue;
        const std::vector<LONG> ids = std::move(pending);
        // A moved-from vector has no promised contents, so it is cleared to start the next batch
        // empty.
        pending.clear();
        int last = -1;
        const QItemSelection rows = RowsOfIds(list, ids, &last);
        if (last < 0) continue;
        const Suppressed quiet(m_suppress);
        list->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QModelIndex index = list->model()->index(last, 0);
        // NoUpdate moves the focus without touching the selection just made. The cell list keeps
        // its current row and is only scrolled.
        if (!cellList) list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        list->scrollTo(index);
    }
}

// The queued call runs once control is back in the event loop, after the messages sent in one go.
// The flag keeps it to one call per burst, and the call is discarded if the m_lifetime object is
// destroyed before it runs.
void CFormObjectBar::ScheduleBurstEnd()
{
    if (m_burstEndScheduled) return;
    m_burstEndScheduled = true;
    QMetaObject::invokeMethod(
        m_lifetime.get(), [this] { EndBurst(); }, Qt::QueuedConnection);
}

void CFormObjectBar::EndBurst()
{
    // Reset first, so that anything scheduled from here on queues an end of its own.
    m_burstEndScheduled = false;
    ApplyPendingRows();
    m_objects.Drop();
}

// The identifier also leaves the pending ones, or the end of the burst would select the row again.
// If the row was the current one, the list is left without a current row.
void CFormObjectBar::OnDeselectItem(LONG id)
{
    std::erase(m_pendingObjects, id);
    QTreeWidgetItem* row = m_objectRows.Find(id);
    if (!row) return;
    const Suppressed quiet(m_suppress);
    QTreeWidget* list = row->treeWidget();
    const QModelIndex index = list->indexFromItem(row);
    list->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (list->currentIndex().row() == index.row())
        list->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
}

// A cell gets a row only if it has none yet. An object is looked up on the page and gets a row
// only if Listed accepts it; the result is 1 either way.
plat::LRESULT CFormObjectBar::OnAddItem(LONG id, bool cellList)
{
    if (cellList) {
        if (!m_cellRows.Find(id)) AppendRow(true, id, m_cellList.ObjectOf(id));
        if (QTreeWidget* cells = m_cellList.List()) cells->viewport()->update();
        return 1;
    }
    CVlxObjectBase* object = FindObject(id);
    if (object && Listed(object)) {
        m_objectList.InvalidateIndex();
        AppendRow(false, id, object);
    }
    return 1;
}

// A which of 0 means the object list, -1 the first selected row of the cell list whatever the id,
// and other values the cell with that id.
void CFormObjectBar::OnRemoveItem(LONG id, plat::LPARAM which)
{
    if (which == 0) {
        // Forgotten at once, since the gathered pointer must not be handed out for an object that
        // is leaving.
        m_objects.Forget(id);
        RemoveRow(false, id);
        m_objectList.InvalidateIndex();
        return;
    }
    QTreeWidget* cells = m_cellList.List();
    if (!cells) return;
    if (which == -1) {
        const QList<QTreeWidgetItem*> selected = cells->selectedItems();
        if (!selected.empty()) RemoveRow(true, ObjectBarRowList::IdOf(selected.front()));
    } else {
        RemoveRow(true, id);
    }
    cells->viewport()->update();
}

void CFormObjectBar::OnUpdateItem(LONG id, bool cell)
{
    // Used only while the list shows data fields alone: an object that has become one gains a row,
    // one that has ceased to be one loses its row, and otherwise nothing changes.
    const auto keepInStep = [this](CVlxObjectBase* object) {
        const LONG objectId = object->Core()->GetId();
        const bool dataField = object->DrawObject() && object->DrawObject()->IsDataField();
        if (dataField && !m_objectRows.Find(objectId)) {
            m_objectList.InvalidateIndex();
            AppendRow(false, objectId, object);
        } else if (!dataField) {
            RemoveRow(false, objectId);
        }
    };
    // A converted object keeps its identifier in a new object.
    m_objects.Drop();
    m_objectList.InvalidateIndex();
    if (cell) {
        FitNameColumn(true, m_cellList.ObjectOf(id));
        if (QTreeWidget* cells = m_cellList.List()) cells->viewport()->update();
        if (!m_dataFieldsOnly) return;
        // The change came from a cell, but the row that may have to come or go is that of the
        // selected table.
        if (CVlxObjectBase* table = SingleSelectedObject()) keepInStep(table);
        return;
    }
    if (!m_dataFieldsOnly) {
        FitNameColumn(false, FindObject(id));
        if (QTreeWidget* objects = m_objectList.List()) objects->viewport()->update();
        return;
    }
    if (CVlxObjectBase* object = FindObject(id)) keepInStep(object);
}

void CFormObjectBar::OnSyncSelection(LONG id, bool cellList)
{
    // Only ever removes marks, pending ones too: the view selects rows one by one with
    // OBM_SELECTITEM.
    const Suppressed quiet(m_suppress);
    if (!cellList) {
        m_pendingObjects.clear();
        if (QTreeWidget* objects = m_objectList.List()) {
            objects->selectionModel()->clearSelection();
            objects->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        }
        return;
    }
    QTreeWidget* cells = m_cellList.List();
    if (!cells) return;
    // An id of 0 stands for all cells; another id unmarks just that cell's row and leaves the rest
    // selected.
    if (id == 0) {
        m_pendingCells.clear();
        cells->selectionModel()->clearSelection();
        return;
    }
    std::erase(m_pendingCells, id);
    if (QTreeWidgetItem* row = m_cellRows.Find(id)) row->setSelected(false);
}

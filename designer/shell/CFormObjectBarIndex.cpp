#include "designer/shell/CFormObjectBarIndex.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <vector>

namespace {

LONG IndexedObjectId(CVlxObjectBase* object) { return object && object->Core() ? object->Core()->GetId() : 0; }

// A row of a list: while the list sorts, rows compare through its comparison (nothing sorts
// them otherwise).
class ObjectBarRow : public QTreeWidgetItem {
public:
    ObjectBarRow(QTreeWidget* list, LONG id, const std::function<int(LONG, LONG)>& compare)
        : QTreeWidgetItem(list), m_compare(compare)
    {
        setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(id));
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    }
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return m_compare && m_compare(ObjectBarRowList::IdOf(this), ObjectBarRowList::IdOf(&other)) < 0;
    }

    // Marked to go at the list's next taking of leaving rows.
    bool leaving = false;

private:
    const std::function<int(LONG, LONG)>& m_compare;
};

// Every row of the lists is an ObjectBarRow: rows are added only through the row list.
bool Leaving(const QTreeWidgetItem* row) { return static_cast<const ObjectBarRow*>(row)->leaving; }

// Up to this many rows leaving together are taken one at a time, cheaper for a few than
// rebuilding a long list; more rebuild it, so that rows leaving in a burst cost the list one
// pass however many they are.
constexpr size_t kTakenOneAtATime = 32;

} // namespace

QItemSelection ObjectBarRowList::RowRanges(const QAbstractItemModel& model, const std::vector<int>& rows)
{
    QItemSelection ranges;
    const int lastColumn = model.columnCount() - 1;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
        ranges.select(model.index(rows[i], 0), model.index(rows[end - 1], lastColumn));
        i = end;
    }
    return ranges;
}

LONG ObjectBarRowList::IdOf(const QTreeWidgetItem* row)
{
    return static_cast<LONG>(row->data(0, Qt::UserRole).toLongLong());
}

void ObjectBarRowList::Attach(QTreeWidget* list) { m_list = list; }

QTreeWidgetItem* ObjectBarRowList::Append(LONG id)
{
    if (!m_list) return nullptr;
    auto* row = new ObjectBarRow(m_list, id, m_compare);
    if (!m_rows.try_emplace(id, row).second) m_repeated = true;
    return row;
}

void ObjectBarRowList::Remove(LONG id)
{
    MarkLeaving(id);
    TakeLeavingRows();
}

void ObjectBarRowList::MarkLeaving(LONG id)
{
    const auto found = m_rows.find(id);
    if (found == m_rows.end() || !m_list) return;
    static_cast<ObjectBarRow*>(found->second)->leaving = true;
    m_leaving.push_back(found->second);
    m_rows.erase(found);
    if (!m_repeated) return;
    // The next row of the same object from the top takes its place.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = m_list->topLevelItem(i);
        if (IdOf(other) == id && !Leaving(other)) {
            m_rows.emplace(id, other);
            break;
        }
    }
}

void ObjectBarRowList::TakeLeavingRows()
{
    if (!m_list) m_leaving.clear();
    if (m_leaving.empty()) return;
    if (m_leaving.size() <= kTakenOneAtATime) {
        for (QTreeWidgetItem* row : m_leaving) TakeRow(row);
    } else {
        RebuildWithoutLeavingRows();
    }
    m_leaving.clear();
}

void ObjectBarRowList::TakeRow(QTreeWidgetItem* row)
{
    // A focused row that goes takes the focus with it rather than handing it to (and
    // scrolling to) a neighbour.
    if (m_list->currentItem() == row) m_list->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    // The row's index comes from the model's remembered place of the row (a row's own
    // deletion would search the list for it from the top).
    delete m_list->takeTopLevelItem(m_list->indexFromItem(row).row());
}

void ObjectBarRowList::RebuildWithoutLeavingRows()
{
    QItemSelectionModel* selection = m_list->selectionModel();
    QAbstractItemModel* model = m_list->model();
    const int count = m_list->topLevelItemCount();
    std::vector<bool> selected(static_cast<size_t>(count), false);
    for (const QItemSelectionRange& range : selection->selection())
        for (int row = range.top(); row <= range.bottom(); ++row) selected[static_cast<size_t>(row)] = true;
    const int current = selection->currentIndex().row();
    // The selected rows that go, by their place now, and those that stay, by their place
    // after the rebuild.
    std::vector<int> leavingSelected;
    std::vector<int> stayingSelected;
    int stayingCurrent = -1;
    int staying = 0;
    for (int i = 0; i < count; ++i) {
        if (Leaving(m_list->topLevelItem(i))) {
            if (selected[static_cast<size_t>(i)]) leavingSelected.push_back(i);
            continue;
        }
        if (selected[static_cast<size_t>(i)]) stayingSelected.push_back(staying);
        if (i == current) stayingCurrent = staying;
        ++staying;
    }
    // What the list tells of the rows that go is what their going one at a time tells: their
    // selection ends, and the current row among them is current no more.
    if (!leavingSelected.empty()) {
        if (stayingSelected.empty()) selection->clearSelection();
        else selection->select(RowRanges(*model, leavingSelected), QItemSelectionModel::Deselect);
    }
    if (current >= 0 && stayingCurrent < 0) selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    // The rows that stay come back in their order, quietly as selected and current as they
    // were (the list keeps its scroll place through the two steps).
    const QSignalBlocker quiet(selection);
    const QList<QTreeWidgetItem*> rows = m_list->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> kept;
    kept.reserve(staying);
    for (QTreeWidgetItem* row : rows) {
        if (Leaving(row)) delete row;
        else kept.push_back(row);
    }
    m_list->addTopLevelItems(kept);
    if (!stayingSelected.empty()) selection->select(RowRanges(*model, stayingSelected), QItemSelectionModel::Select);
    if (stayingCurrent >= 0) selection->setCurrentIndex(model->index(stayingCurrent, 0), QItemSelectionModel::NoUpdate);
}

void ObjectBarRowList::Clear()
{
    if (m_list) m_list->clear();
    m_rows.clear();
    m_leaving.clear();
    m_repeated = false;
}

void ObjectBarRowList::Sort(const std::function<int(LONG, LONG)>& compare, Qt::SortOrder order)
{
    if (!m_list) return;
    TakeLeavingRows();
    m_compare = compare;
    m_list->sortItems(0, order);
    m_compare = nullptr;
}

QTreeWidgetItem* ObjectBarRowList::Find(LONG id) const
{
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

std::vector<LONG> ObjectBarRowList::Ids() const
{
    std::vector<LONG> ids;
    const int count = m_list ? m_list->topLevelItemCount() : 0;
    ids.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (QTreeWidgetItem* row = m_list->topLevelItem(i); !Leaving(row)) ids.push_back(IdOf(row));
    }
    return ids;
}

void ObjectBarObjectIndex::SetLayers(VlxLayerList* layers)
{
    m_layers = layers;
    Drop();
}

void ObjectBarObjectIndex::Forget(LONG id)
{
    if (m_objects.erase(id)) --m_gatheredCount;
}

void ObjectBarObjectIndex::Drop()
{
    m_objects.clear();
    m_gathered = false;
}

size_t ObjectBarObjectIndex::PageCount() const
{
    size_t count = 0;
    for (CVlxLayerBase* layer : *m_layers) count += layer->GetObjectList()->size();
    return count;
}

void ObjectBarObjectIndex::Gather()
{
    m_objects.clear();
    for (CVlxLayerBase* layer : *m_layers)
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (const LONG id = IndexedObjectId(object)) m_objects.try_emplace(id, object);
    m_gathered = true;
    m_gatheredCount = PageCount();
}

CVlxObjectBase* ObjectBarObjectIndex::Find(LONG id)
{
    if (!m_layers) return nullptr;
    if (m_gathered) {
        if (const auto found = m_objects.find(id); found != m_objects.end()) return found->second;
    }
    for (CVlxLayerBase* layer : *m_layers) {
        const VlxObjectList& objects = *layer->GetObjectList();
        if (!objects.empty() && IndexedObjectId(objects.back()) == id) {
            if (m_gathered && m_objects.try_emplace(id, objects.back()).second) ++m_gatheredCount;
            return objects.back();
        }
    }
    // Gathered for this burst already and the page holds no other objects than then: the
    // object is not on the page.
    if (m_gathered && PageCount() == m_gatheredCount) return nullptr;
    Gather();
    const auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second;
}

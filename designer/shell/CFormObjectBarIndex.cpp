#include "designer/shell/CFormObjectBarIndex.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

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

private:
    const std::function<int(LONG, LONG)>& m_compare;
};

} // namespace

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
    const auto found = m_rows.find(id);
    if (found == m_rows.end() || !m_list) return;
    QTreeWidgetItem* row = found->second;
    m_rows.erase(found);
    // A focused row that goes takes the focus with it rather than handing it to (and
    // scrolling to) a neighbour, once per row of a deletion.
    if (m_list->currentItem() == row) m_list->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    // The row's index comes from the model's remembered place of the row (a row's own
    // deletion would search the list for it from the top).
    delete m_list->takeTopLevelItem(m_list->indexFromItem(row).row());
    if (!m_repeated) return;
    // The next row of the same object from the top takes its place.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* other = m_list->topLevelItem(i); IdOf(other) == id) {
            m_rows.emplace(id, other);
            break;
        }
    }
}

void ObjectBarRowList::Clear()
{
    if (m_list) m_list->clear();
    m_rows.clear();
    m_repeated = false;
}

void ObjectBarRowList::Sort(const std::function<int(LONG, LONG)>& compare, Qt::SortOrder order)
{
    if (!m_list) return;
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
    for (int i = 0; i < count; ++i) ids.push_back(IdOf(m_list->topLevelItem(i)));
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

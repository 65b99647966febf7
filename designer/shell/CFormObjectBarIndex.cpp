#include "designer/shell/CFormObjectBarIndex.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

#include <QAbstractItemModel>
#include <QTreeWidget>

namespace {

LONG IndexedObjectId(CVlxObjectBase* object) { return object && object->Core() ? object->Core()->GetId() : 0; }

} // namespace

LONG ObjectBarRowId(const QTreeWidgetItem* row) { return static_cast<LONG>(row->data(0, Qt::UserRole).toLongLong()); }

void SetObjectBarRowId(QTreeWidgetItem* row, LONG id) { row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(id)); }

ObjectBarRowIndex::~ObjectBarRowIndex()
{
    QObject::disconnect(m_removing);
    QObject::disconnect(m_resetting);
}

void ObjectBarRowIndex::Watch(QTreeWidget* list)
{
    m_list = list;
    QAbstractItemModel* model = list->model();
    m_removing = QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, list,
                                  [this](const QModelIndex& parent, int first, int last) {
                                      if (!parent.isValid()) RowsGoing(first, last);
                                  });
    m_resetting = QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, list, [this] {
        m_rows.clear();
        m_repeated = false;
    });
}

void ObjectBarRowIndex::Add(LONG id, QTreeWidgetItem* row)
{
    if (!m_rows.try_emplace(id, row).second) m_repeated = true;
}

QTreeWidgetItem* ObjectBarRowIndex::Find(LONG id) const
{
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

void ObjectBarRowIndex::RowsGoing(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        QTreeWidgetItem* row = m_list->topLevelItem(i);
        const auto found = row ? m_rows.find(ObjectBarRowId(row)) : m_rows.end();
        if (found == m_rows.end() || found->second != row) continue;
        const LONG id = found->first;
        m_rows.erase(found);
        if (!m_repeated) continue;
        // The next row of the same object from the top takes its place.
        for (int j = 0; j < m_list->topLevelItemCount(); ++j) {
            if (j >= first && j <= last) continue;
            if (QTreeWidgetItem* other = m_list->topLevelItem(j); ObjectBarRowId(other) == id) {
                m_rows.emplace(id, other);
                break;
            }
        }
    }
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

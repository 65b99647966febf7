#pragma once
// The object list bar's look-ups by identifier, so that the view's messages about n objects
// (select all, paste, delete, undo) cost the bar n steps, not n squared.
//
// ObjectBarRowList: the rows of one list by their object's identifier.
//
// ObjectBarObjectIndex: the objects of the page's layers by identifier, gathered at the
// first look-up that needs them and dropped at the end of the burst of messages that used
// it (the bar's call), so that it never outlives an object. A new object is first looked for
// at the ends of the layers, where creation and paste put it, so that a paste of n objects,
// one message each, gathers the page once at most.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"

#include <QItemSelection>
#include <QPointer>
#include <Qt>

#include <functional>
#include <unordered_map>
#include <vector>

class CVlxObjectBase;
class QTreeWidget;
class QTreeWidgetItem;

// The rows of one of the bar's lists, each standing for an object by its identifier (kept
// as the row's data), and the rows by identifier. Rows are added, removed, sorted and
// cleared only here, so that the look-up by identifier is always in step with the list.
class ObjectBarRowList {
public:
    ObjectBarRowList() = default;
    ObjectBarRowList(const ObjectBarRowList&) = delete;
    ObjectBarRowList& operator=(const ObjectBarRowList&) = delete;

    // The list to keep the rows of, still empty.
    void Attach(QTreeWidget* list);
    // A new last row for the object id, null without a list.
    QTreeWidgetItem* Append(LONG id);
    // The topmost row of the object id goes (its focus with it, to no neighbour).
    void Remove(LONG id);
    // The topmost row of the object id is to go: from now on it is not found nor among the
    // Ids, and it leaves the list at the next TakeLeavingRows, with the others marked so.
    void MarkLeaving(LONG id);
    // The rows marked to go leave the list: a few one at a time, as Remove takes them, many
    // in one rebuild of the list, since each row taken alone costs a pass over the list. The
    // rows that stay keep their order, selection, current row and scroll place either way.
    void TakeLeavingRows();
    void Clear();
    // Rows in the order of compare (negative, zero or positive as the first id sorts
    // before, with or after the second), equal ones keeping their order.
    void Sort(const std::function<int(LONG, LONG)>& compare, Qt::SortOrder order);
    // The topmost row of the object id, or null.
    QTreeWidgetItem* Find(LONG id) const;
    // The identifiers of the rows, top to bottom.
    std::vector<LONG> Ids() const;

    static LONG IdOf(const QTreeWidgetItem* row);
    // Whole rows of a list's model, given by their places in ascending order, as one range
    // for each run of neighbouring rows.
    static QItemSelection RowRanges(const QAbstractItemModel& model, const std::vector<int>& rows);

private:
    void TakeRow(QTreeWidgetItem* row);
    void RebuildWithoutLeavingRows();

    QPointer<QTreeWidget> m_list;
    std::unordered_map<LONG, QTreeWidgetItem*> m_rows;
    // Rows marked to go, still in the list.
    std::vector<QTreeWidgetItem*> m_leaving;
    // Whether some object has had two rows: the going of one then looks for the other.
    bool m_repeated = false;
    // The comparison of rows while the list sorts, null otherwise.
    std::function<int(LONG, LONG)> m_compare;
};

class ObjectBarObjectIndex {
public:
    void SetLayers(VlxLayerList* layers);
    CVlxObjectBase* Find(LONG id);
    // The object is leaving the page (its row went): it is not found again.
    void Forget(LONG id);
    // Objects may have changed or gone: the next look-up gathers them again.
    void Drop();

private:
    size_t PageCount() const;
    void Gather();

    VlxLayerList* m_layers = nullptr;
    std::unordered_map<LONG, CVlxObjectBase*> m_objects;
    bool m_gathered = false;
    // How many objects the page held when they were gathered.
    size_t m_gatheredCount = 0;
};

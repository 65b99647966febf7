#pragma once
// The object list bar's look-ups by identifier, so that the view's messages about n objects
// (select all, paste, delete, undo) cost the bar n steps, not n squared.
//
// ObjectBarRowIndex: the rows of one list by their object's identifier, kept in step as rows
// come and go (however they go: deleted, taken or the list cleared).
//
// ObjectBarObjectIndex: the objects of the page's layers by identifier, gathered at the
// first look-up that needs them and dropped at the end of the burst of messages that used
// it (the bar's call), so that it never outlives an object. A new object is first looked for
// at the ends of the layers, where creation and paste put it, so that a paste of n objects,
// one message each, gathers the page once at most.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"

#include <QMetaObject>

#include <unordered_map>

class CVlxObjectBase;
class QTreeWidget;
class QTreeWidgetItem;

// The identifier of the object a row of either list stands for, kept as the row's data.
LONG ObjectBarRowId(const QTreeWidgetItem* row);
void SetObjectBarRowId(QTreeWidgetItem* row, LONG id);

class ObjectBarRowIndex {
public:
    ObjectBarRowIndex() = default;
    ObjectBarRowIndex(const ObjectBarRowIndex&) = delete;
    ObjectBarRowIndex& operator=(const ObjectBarRowIndex&) = delete;
    // The list may outlive the index (its widget goes later): it stops following it.
    ~ObjectBarRowIndex();
    // Follows list's rows from now on; the list must be empty.
    void Watch(QTreeWidget* list);
    // A row just appended for the object id.
    void Add(LONG id, QTreeWidgetItem* row);
    // The topmost row of the object id, or null.
    QTreeWidgetItem* Find(LONG id) const;

private:
    void RowsGoing(int first, int last);

    QTreeWidget* m_list = nullptr;
    QMetaObject::Connection m_removing;
    QMetaObject::Connection m_resetting;
    std::unordered_map<LONG, QTreeWidgetItem*> m_rows;
    // Whether some object has had two rows: the going of one then looks for the other.
    bool m_repeated = false;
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

#pragma once
// Deleted (or cut) objects: undo puts detached clones back where they stood in their layers,
// after the object that preceded each; redo removes them again by identifier.

#include "designer/view/undo/CUndoRedoObject.h"
#include "designer/view/undo/PageObjects.h"

class CUndoObject_DeleteObjects : public CUndoObject {
public:
    struct Entry {
        LONG index = 0;
        undo::ObjectPtr clone;
        LONG previousId = -1; // -1: the object was first in its layer
    };

    using CUndoObject::CUndoObject;
    // data: the VlxObjectList of the objects about to be deleted.
    BOOL Record(const void* data) override;
    BOOL InitFromRedo(CRedoObject& redo) override;
    // Each object goes in after its predecessor once that one is back; objects whose
    // predecessor never comes go to the head of their layers in record order. Each layer's
    // list is rebuilt once, so restoring n objects takes time linear in n.
    void Undo() override;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    // index: the object's place in its layer's list.
    BOOL Capture(CVlxObjectBase* object, int index);

    std::vector<Entry> m_entries;
};

class CRedoObject_DeleteObjects : public CRedoObject {
public:
    using CRedoObject::CRedoObject;
    BOOL InitFromUndo(CUndoObject& undo) override;
    void Redo() override;
    const std::vector<LONG>& Ids() const { return m_ids; }

private:
    std::vector<LONG> m_ids;
};

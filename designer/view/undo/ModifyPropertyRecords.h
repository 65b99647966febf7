#pragma once
// Changed objects (properties, resize, rotation, merged and split cells): detached clones of
// their state. Undo and redo give the live objects the clones' whole state back.

#include "designer/view/undo/CUndoRedoObject.h"
#include "designer/view/undo/PageObjects.h"

// The clones and their replay, shared by the undo and the redo record.
class ObjectSnapshots {
public:
    const std::vector<undo::ObjectPtr>& Clones() const { return m_clones; }
    // Clones every object; FALSE (and nothing kept) when one cannot be cloned.
    BOOL Capture(const VlxObjectList& objects);
    // Clones the live objects that carry the identifiers of the other record's clones.
    BOOL CaptureLive(UndoTarget& target, const ObjectSnapshots& other);
    // Each live object takes its clone's state, identifier included.
    void Apply(UndoTarget& target) const;

private:
    std::vector<undo::ObjectPtr> m_clones;
};

class CUndoObject_ModifyProperty : public CUndoObject, public ObjectSnapshots {
public:
    using CUndoObject::CUndoObject;
    // data: the VlxObjectList of the objects about to change.
    BOOL Record(const void* data) override;
    BOOL InitFromRedo(CRedoObject& redo) override;
    void Undo() override { Apply(m_target); }
};

class CRedoObject_ModifyProperty : public CRedoObject, public ObjectSnapshots {
public:
    using CRedoObject::CRedoObject;
    BOOL InitFromUndo(CUndoObject& undo) override;
    void Redo() override { Apply(m_target); }
};

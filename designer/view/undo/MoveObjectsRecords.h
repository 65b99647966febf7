#pragma once
// Moved objects: the offset each moved by. Undo moves them back, redo moves them again;
// objects no longer on the page are skipped.

#include "designer/view/undo/CUndoRedoObject.h"
#include "designer/view/undo/UndoTypes.h"

// The entries and their replay, shared by the undo and the redo record.
class MoveEntries {
public:
    const MoveUndoList& Entries() const { return m_entries; }
    void Assign(const MoveUndoList& entries) { m_entries = entries; }
    // Moves every object found by (sign * dx, sign * dy) through its extension, which keeps
    // it on the page and leaves a locked one where it is, and repaints where it was and is.
    void Apply(UndoTarget& target, int sign) const;

private:
    MoveUndoList m_entries;
};

class CUndoObject_MoveObjects : public CUndoObject, public MoveEntries {
public:
    using CUndoObject::CUndoObject;
    // data: the MoveUndoList of the objects, already moved.
    BOOL Record(const void* data) override;
    BOOL InitFromRedo(CRedoObject& redo) override;
    void Undo() override { Apply(m_target, -1); }
};

class CRedoObject_MoveObjects : public CRedoObject, public MoveEntries {
public:
    using CRedoObject::CRedoObject;
    BOOL InitFromUndo(CUndoObject& undo) override;
    void Redo() override { Apply(m_target, 1); }
};

#pragma once
// A view's undo and redo history: two lists of at most kUndoDepth records each, oldest
// first, and one pending record made ahead of a change that may or may not follow.

#include "designer/view/undo/CUndoRedoObject.h"
#include "designer/view/undo/UndoTypes.h"

#include <deque>
#include <memory>

class CUndoRedoBuffer {
public:
    explicit CUndoRedoBuffer(UndoTarget& target);
    ~CUndoRedoBuffer();
    CUndoRedoBuffer(const CUndoRedoBuffer&) = delete;
    CUndoRedoBuffer& operator=(const CUndoRedoBuffer&) = delete;

    // A record of the type's class with its description; null for a code without one.
    std::unique_ptr<CUndoObject> CreateUndoRecord(LONG type);
    std::unique_ptr<CRedoObject> CreateRedoRecord(LONG type);

    // Records a change from the type's data: kept as the pending record, or appended to the
    // undo list (the oldest dropped at the depth, the redo list emptied). A record that
    // cannot capture its change empties both lists. The record kept, or null.
    CUndoObject* AddRecord(LONG type, const void* data, BOOL pending);
    // Makes the pending record the newest undo step. One made on another page than the
    // current one no longer fits the page and is dropped instead.
    void CommitPending();
    // Undo or redo the last n steps, newest first; the caller then removes as many records
    // with RemoveLastUndo or RemoveLastRedo.
    void Undo(int n);
    void Redo(int n);
    void RemoveLastUndo(int n);
    void RemoveLastRedo(int n);
    // Deletes every record of both lists; the pending record stays.
    void ClearAll();

    const std::deque<std::unique_ptr<CUndoObject>>& UndoList() const { return m_undo; }
    const std::deque<std::unique_ptr<CRedoObject>>& RedoList() const { return m_redo; }
    CUndoObject* Pending() const { return m_pending.get(); }

private:
    LONG CurrentPage() const;
    // Clears the selection and tells the object bar before a record acts.
    void ResetSelection();

    UndoTarget& m_target;
    int m_depth = kUndoDepth;
    std::deque<std::unique_ptr<CUndoObject>> m_undo;
    std::deque<std::unique_ptr<CRedoObject>> m_redo;
    std::unique_ptr<CUndoObject> m_pending;
    LONG m_pendingPage = -1;
};

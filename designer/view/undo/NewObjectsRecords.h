#pragma once
// New objects (and duplicates, pastes, scrapbook copies): undo removes them by identifier,
// redo puts detached clones of them back on top of their layers.

#include "designer/view/undo/CUndoRedoObject.h"
#include "designer/view/undo/PageObjects.h"

class CUndoObject_NewObjects : public CUndoObject {
public:
    using CUndoObject::CUndoObject;
    // data: the VlxObjectList of the new objects, already on the page.
    BOOL Record(const void* data) override;
    BOOL InitFromRedo(CRedoObject& redo) override;
    void Undo() override;
    const std::vector<LONG>& Ids() const { return m_ids; }

private:
    std::vector<LONG> m_ids;
};

class CRedoObject_NewObjects : public CRedoObject {
public:
    using CRedoObject::CRedoObject;
    BOOL InitFromUndo(CUndoObject& undo) override;
    void Redo() override;
    const std::vector<undo::ObjectPtr>& Clones() const { return m_clones; }

private:
    std::vector<undo::ObjectPtr> m_clones;
};

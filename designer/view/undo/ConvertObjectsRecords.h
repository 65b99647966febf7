#pragma once
// Converted objects: detached clones of the objects a conversion replaced (which carried
// the same identifiers). Undo and redo swap the live objects for copies of their clones.

#include "designer/view/undo/CUndoRedoObject.h"
#include "designer/view/undo/PageObjects.h"

class ObjectReplacements {
public:
    const std::vector<undo::ObjectPtr>& Clones() const { return m_clones; }
    const std::vector<LONG>& Ids() const { return m_ids; }
    BOOL Capture(const VlxObjectList& objects);
    // Clones the live objects with the other record's identifiers.
    BOOL CaptureLive(UndoTarget& target, const std::vector<LONG>& ids);
    // Each live object is replaced in its place by a copy of its clone.
    void Apply(UndoTarget& target) const;

private:
    std::vector<undo::ObjectPtr> m_clones;
    std::vector<LONG> m_ids;
};

class CUndoObject_ConvertObjects : public CUndoObject, public ObjectReplacements {
public:
    using CUndoObject::CUndoObject;
    // data: the VlxObjectList of the replaced objects, already out of their layers.
    BOOL Record(const void* data) override;
    BOOL InitFromRedo(CRedoObject& redo) override;
    void Undo() override { Apply(m_target); }
};

class CRedoObject_ConvertObjects : public CRedoObject, public ObjectReplacements {
public:
    using CRedoObject::CRedoObject;
    BOOL InitFromUndo(CUndoObject& undo) override;
    void Redo() override { Apply(m_target); }
};

#pragma once
// Moved objects: the offset each moved by. Undo moves them back, redo moves them again;
// objects no longer on the page are skipped.

#include "designer/view/undo/CUndoRedoObject.h"
#include "designer/view/undo/UndoTypes.h"
#include "platform/gdi/Geometry.h"

#include <memory>
#include <vector>

// The entries and their replay, shared by the undo and the redo record. A move of many
// objects by one offset keeps that offset once; the undo and redo records of one step share
// one copy, which never changes once recorded, and steps that move the same objects in the
// same order share one list of their identifiers.
class MoveEntries {
public:
    // The entries as recorded, in their order.
    MoveUndoList Entries() const;
    void Assign(const MoveUndoList& entries);
    void ShareWith(const MoveEntries& other) { m_moves = other.m_moves; }
    // Moves every object found by (sign * dx, sign * dy) through its extension, which keeps
    // it on the page and leaves a locked one where it is, and repaints where it was and is.
    // facts, when given, gathers each object once moved (objects listed for every entry).
    void Apply(UndoTarget& target, const undo::ObjectsOfIds& objects, int sign, SelectionFacts* facts) const;
    // The identifiers, in their order, shared with the entries.
    std::shared_ptr<const std::vector<LONG>> Ids() const { return m_moves->ids; }

private:
    struct Moves {
        std::shared_ptr<const std::vector<LONG>> ids = std::make_shared<const std::vector<LONG>>();
        // One offset for every identifier, or one for each.
        std::vector<plat::Point> offsets;
        plat::Point OffsetOf(size_t i) const { return offsets.size() == 1 ? offsets.front() : offsets[i]; }
    };
    std::shared_ptr<const Moves> m_moves = std::make_shared<const Moves>();
};

class CUndoObject_MoveObjects : public CUndoObject, public MoveEntries {
public:
    using CUndoObject::CUndoObject;
    // data: the MoveUndoList of the objects, already moved.
    BOOL Record(const void* data) override;
    BOOL InitFromRedo(CRedoObject& redo) override;
    void Undo() override { Apply(m_target, StepObjects(), -1, StepFacts()); }

protected:
    std::shared_ptr<const std::vector<LONG>> KeptIds() const override { return Ids(); }
};

class CRedoObject_MoveObjects : public CRedoObject, public MoveEntries {
public:
    using CRedoObject::CRedoObject;
    BOOL InitFromUndo(CUndoObject& undo) override;
    void Redo() override { Apply(m_target, StepObjects(), 1, StepFacts()); }

protected:
    std::shared_ptr<const std::vector<LONG>> KeptIds() const override { return Ids(); }
};

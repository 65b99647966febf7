#pragma once
// What every undo and redo record shares: its type code and description, the selection
// when it was made and, for records that need it, the drawing order of the current page.
// CUndoObject captures a change before it happens and takes it back; CRedoObject captures
// the state before an undo and makes the change again.

#include "designer/view/SelectionFacts.h"
#include "designer/view/undo/PageObjects.h"
#include "platform/com/ComBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UndoTarget;
class CUndoObject;
class CRedoObject;

class CUndoRedoObject {
public:
    CUndoRedoObject(LONG type, UndoTarget& target);
    virtual ~CUndoRedoObject() = default;
    CUndoRedoObject(const CUndoRedoObject&) = delete;
    CUndoRedoObject& operator=(const CUndoRedoObject&) = delete;

    LONG Type() const { return m_type; }
    // At most 67 bytes, never cutting a character.
    const std::string& Description() const { return m_description; }
    void SetDescription(const std::string& text);

    // The layers of the current page and, layer by layer, the identifiers of their objects.
    void SaveObjectOrder();
    // Puts every saved layer's objects back in the saved order. Objects of the layer that the
    // saved order does not name keep their relative order after the restored ones, so no
    // object ever leaves its layer.
    void RestoreObjectOrder();
    void SaveSelection();
    // After an undo or redo, with the selection emptied: selects what was saved.
    void RestoreSelection();

    const std::vector<LONG>& SavedSelection() const;
    // Called on the record that has just saved the selection, before the step of the record
    // step: when what it saved is the identifiers step keeps, the selection lists exactly
    // their objects, in their order, and step takes them instead of looking them up.
    void LendSelectedObjects(CUndoRedoObject& step);
    bool SavedCells() const { return m_cells; }
    const std::vector<LONG>& OrderIds() const { return m_orderIds; }
    const std::vector<LONG>& LayerCounts() const { return m_layerCounts; }

protected:
    // The objects of KeptIds(), for records whose step leaves the page's objects and their
    // identifiers as they were, kept from the step until RestoreSelection: the selection's
    // objects lent before the step, or else an index of the current page.
    undo::ObjectsOfIds StepObjects();
    // Where a step over lent objects gathers, after changing each, what the selection's put
    // back needs of them; null without lent objects.
    SelectionFacts* StepFacts() { return m_stepFacts ? &*m_stepFacts : nullptr; }
    // Identifiers the record keeps anyway; when they equal the selection's, in order, the
    // saved selection shares them instead of holding a copy.
    virtual std::shared_ptr<const std::vector<LONG>> KeptIds() const { return nullptr; }

    UndoTarget& m_target;

private:
    std::optional<undo::PageIndex> m_keptPage;
    VlxObjectList m_stepObjects;
    std::optional<SelectionFacts> m_stepFacts;
    std::vector<LONG> m_orderIds;
    std::vector<LONG> m_layerCounts;
    std::string m_description;
    LONG m_type;
    // Never changed once saved; null when nothing was selected.
    std::shared_ptr<const std::vector<LONG>> m_selection;
    bool m_cells = false;
    bool m_rotateMode = false;
};

class CUndoObject : public CUndoRedoObject {
public:
    using CUndoRedoObject::CUndoRedoObject;
    // Captures a change about to happen from the data of AddRecord; FALSE refuses.
    virtual BOOL Record(const void*) { return FALSE; }
    virtual BOOL InitFromRedo(CRedoObject&) { return FALSE; }
    virtual void Undo() {}
};

class CRedoObject : public CUndoRedoObject {
public:
    using CUndoRedoObject::CUndoRedoObject;
    virtual void Redo() {}
    virtual BOOL InitFromUndo(CUndoObject&) { return FALSE; }
};

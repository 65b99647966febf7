#pragma once
// What the formula window edits: the shown formula, its selected node and the rules of
// drops, deletions and pastes, kept apart from the window so they work without one.

#include "formula/FormulaBeginEnd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace formula {

class FormulaEditState {
public:
    // Shows a formula (or none); nothing is selected.
    void SetRoot(CFormulaBeginEnd* root);
    CFormulaBeginEnd* Root() const { return m_root; }
    CFormulaBase* Current() const { return m_current; }
    void SetCurrent(CFormulaBase* node) { m_current = node; }
    // Set while the drop target is the band above a statement.
    bool InsertBefore() const { return m_insertBefore; }
    void ClearInsertBefore() { m_insertBefore = false; }
    // Set by every accepted drop, every completed edit, Copy and Syntax check.
    bool Touched() const { return m_touched; }
    void Touch() { m_touched = true; }

    // Where the selection shows, in logical pixels; rightEdge ends the bands of the
    // insertion line and of a block's end.
    plat::Rect HighlightRect(const CFormulaBase& node, int32_t rightEdge) const;
    // The node a drop at the logical point would go to (it becomes the current node), or null.
    CFormulaBase* FindDropTarget(plat::Point logical);
    // The node whose children a drop on target changes: target itself when it is a block.
    static CFormulaBase* Acceptor(CFormulaBase* target);
    // True when a node with the header may be dropped on the current target.
    bool AcceptsDrop(const uint32_t header[2]) const;
    // Drops node on the current target. move deletes dragSource (a node of this formula,
    // null for data from elsewhere) from its place first. False when nothing changed.
    bool Drop(std::unique_ptr<CFormulaBase> node, plat::Point logical, bool move, CFormulaBase* dragSource);

    // Removes the current node: a statement leaves its block, an operand leaves a
    // placeholder. False when there was nothing to delete.
    bool Delete();
    // Puts node in the current node's place when the parent accepts it there.
    bool Paste(std::unique_ptr<CFormulaBase> node);
    // True when Enter Value may run on the current node: a constant, or a place whose
    // parent takes a constant.
    bool CanEnterValue() const;
    // Stores the value in the current constant, or puts a new constant in the current
    // node's place.
    bool ApplyValue(const std::string& value, bool number);
    // The CASE branches of the current SWITCH (0 when it is not one).
    int CaseCount() const;
    // Appends CASE branches, or deletes them from the end, until there are count.
    bool SetCaseCount(int count);
    // Checks the formula; on failure the failing node becomes current and message says why.
    bool SyntaxCheck(std::string* message);

private:
    CFormulaBeginEnd* m_root = nullptr;
    CFormulaBase* m_current = nullptr;
    bool m_insertBefore = false;
    bool m_touched = false;
};

bool IsBlock(const CFormulaBase* node);
bool IsConstant(const CFormulaBase* node);
bool IsSwitch(const CFormulaBase* node);

} // namespace formula

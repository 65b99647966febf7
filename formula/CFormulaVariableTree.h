#pragma once
// The variable palette: the variable list under a Number and a String folder, with adding,
// editing and removing variables.

#include "formula/CFormulaTree.h"

namespace formula {

class CFormulaVariable;
class FormulaSet;

class CFormulaVariableTree : public CFormulaTree {
public:
    static constexpr int kControlId = 1006;

    CFormulaVariableTree(FormulaSet& set, QWidget* parent = nullptr);

    // Fills the tree from the variable list.
    void Build();
    QTreeWidgetItem* Root() const { return m_root; }
    QTreeWidgetItem* NumberFolder() const { return m_numbers; }
    QTreeWidgetItem* StringFolder() const { return m_texts; }
    static CFormulaVariable* VariableOf(const QTreeWidgetItem* item);

    // Adds a variable from the root or a folder, or edits the selected variable (ID_ADD_VARIABLE).
    void AddOrEditVariable();
    // Removes the selected variable after asking (ID_REMOVE_VARIABLE).
    void RemoveVariable();
    // Called after a variable changed, so the formula window shows the new name.
    void SetVariablesChanged(std::function<void()> changed) { m_variablesChanged = std::move(changed); }
    // Tracks the "&Variable View" popup of menu 101 at a point of the viewport and carries
    // out the chosen command.
    virtual void ShowContextMenu(const QPoint& client);

protected:
    // A right click on an item's icon or label selects it and opens the menu; the menu key
    // opens it for the selected item at the top-left corner.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTreeWidgetItem* FolderFor(bool number) const { return number ? m_numbers : m_texts; }

    FormulaSet& m_set;
    QTreeWidgetItem* m_root = nullptr;
    QTreeWidgetItem* m_numbers = nullptr;
    QTreeWidgetItem* m_texts = nullptr;
    std::function<void()> m_variablesChanged;
};

} // namespace formula

/*
 * Keeps the variable palette in step with the formula set's variable list. Build creates the
 * folders that the other methods sort items into, so it has to run before variables are added.
 * Items point to variables held by the set, and commands act on the current item: a variable is
 * edited or removed, while a folder or the root leads to a new one. The context menu only selects
 * an item and calls the same commands.
 */
#include "formula/CFormulaVariableTree.h"

#include "formula/CEditVariableDlg.h"
#include "formula/FormulaPictures.h"
#include "formula/CFormulaWndContextMenu.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaText.h"
#include "formula/FormulaVariable.h"
#include "platform/core/DialogHook.h"

#include <QContextMenuEvent>

namespace formula {

CFormulaVariableTree::CFormulaVariableTree(FormulaSet& set, QWidget* parent)
    : CFormulaTree(kControlId, parent), m_set(set)
{
}

void CFormulaVariableTree::Build()
{
    // Clearing deletes the old items, so the three folder pointers are stale until they are set
    // again just below.
    clear();
    m_root = AddFolder(nullptr, QStringLiteral("Variables"), kImageVariableGroup);
    m_numbers = AddFolder(m_root, QStringLiteral("Number"), kImageVariableGroup);
    m_texts = AddFolder(m_root, QStringLiteral("String"), kImageVariableGroup);
    for (const auto& variable : m_set.Variables())
        AddNode(FolderFor(variable->IsNumber()), variable.get(), QString::fromStdString(variable->Name()),
                kImageVariable);
    sortItems(0, Qt::AscendingOrder);
    m_root->setExpanded(true);
}

CFormulaVariable* CFormulaVariableTree::VariableOf(const QTreeWidgetItem* item)
{
    // The cast holds because this tree gives its items no nodes other than variables. Folders give
    // null.
    return static_cast<CFormulaVariable*>(NodeOf(item));
}

void CFormulaVariableTree::AddOrEditVariable()
{
    QTreeWidgetItem* item = currentItem();
    if (!item) return;
    setFocus();
    CFormulaVariable* edited = VariableOf(item);
    // Only the Number folder preselects a number; the String folder and the root start with a
    // string. The type can be chosen only from the root, since a folder already decides it.
    const bool fromNumbers = item == m_numbers;
    const bool typeChangeable = item == m_root;
    CEditVariableDlg dialog(m_set, edited, edited ? edited->Name() : std::string(),
                            edited ? edited->IsNumber() : fromNumbers, edited ? int(edited->Decimals()) : 0,
                            typeChangeable && !edited, this);
    if (dialog.DoModal() != plat::IDOK) return;
    if (edited) {
        edited->SetDecimals(uint32_t(dialog.Decimals()));
        edited->SetName(dialog.Name());
        item->setText(0, QString::fromStdString(dialog.Name()));
        if (m_variablesChanged) m_variablesChanged();
        return;
    }
    auto variable = std::make_unique<CFormulaVariable>();
    variable->SetNumber(dialog.IsNumber());
    variable->SetDecimals(uint32_t(dialog.Decimals()));
    variable->SetName(dialog.Name());
    // The plain pointer is taken before the move, which leaves the unique_ptr empty.
    CFormulaVariable* added = variable.get();
    m_set.AddVariable(std::move(variable));
    // The folder follows the type chosen in the dialog, not the item the command started from,
    // which may have been the root.
    QTreeWidgetItem* folder = FolderFor(added->IsNumber());
    AddNode(folder, added, QString::fromStdString(added->Name()), kImageVariable);
    folder->sortChildren(0, Qt::AscendingOrder);
    folder->setExpanded(true);
}

void CFormulaVariableTree::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (currentItem()) ShowContextMenu({0, 0});
        return;
    }
    QTreeWidgetItem* item = itemAt(event->pos());
    if (!item) return;
    // The row reaches across the pane; only its icon and label count.
    const QRect row = visualItemRect(item);
    // With the row at 30, a 16 pixel icon and a 40 pixel text, the limit is 30 + 16 + 40 + 8 = 94,
    // so a click at 95 selects nothing and opens no menu.
    const int labelRight = row.left() + iconSize().width() + fontMetrics().horizontalAdvance(item->text(0)) + 8;
    if (event->pos().x() > labelRight) return;
    setCurrentItem(item);
    ShowContextMenu(event->pos());
}

void CFormulaVariableTree::ShowContextMenu(const QPoint& client)
{
    // The menu is built for the current item; a null variable stands for a folder or the root.
    plat::PopupMenu menu = VariableViewContextMenu(VariableOf(currentItem()));
    const QPoint screen = viewport()->mapToGlobal(client);
    menu.screenPoint = {screen.x(), screen.y()};
    switch (plat::TrackPopupMenu(menu)) {
    case ID_ADD_VARIABLE: AddOrEditVariable(); break;
    case ID_REMOVE_VARIABLE: RemoveVariable(); break;
    default: break;
    }
}

void CFormulaVariableTree::RemoveVariable()
{
    QTreeWidgetItem* item = currentItem();
    CFormulaVariable* variable = VariableOf(item);
    if (!variable) return;
    setFocus();
    if (FmlMessageBox(FormatMessage(strings::kConfirmRemoveVariable, variable->Name()), plat::MB_YESNO) != plat::IDYES)
        return;
    // The set may refuse the removal; the item then stays, so palette and list still agree.
    if (!m_set.RemoveVariable(variable->Subkind())) {
        FmlMessageBox(strings::kCannotRemoveVariable, plat::MB_OK);
        return;
    }
    // Deleting the item also takes it out of the tree.
    delete item;
}

} // namespace formula

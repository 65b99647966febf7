/*
 * Builds the two context menus and sets the state of their items. LoadFormulaMenu makes a fresh
 * popup with the plain texts, then FormulaWndContextMenu or VariableViewContextMenu finds items by
 * command id and adapts text or enabled flag to the selection. Each popup is returned by value, so
 * no state carries over to the next call.
 */
#include "formula/CFormulaWndContextMenu.h"

#include "formula/FormulaEditState.h"
#include "formula/FormulaEditorMessages.h"

namespace formula {

namespace {

constexpr const char* kEnterValueText = "&Enter Value...";     // 40028
constexpr const char* kAddVariableText = "&Add Variable...";   // 40026
constexpr const char* kEditVariableText = "&Edit Variable..."; // 40027

void Enable(plat::PopupMenu& menu, UINT id, bool enabled)
{
    // An id that Find does not locate is passed over without effect.
    if (plat::PopupMenuItem* item = menu.Find(id)) item->enabled = enabled;
}

} // namespace

plat::PopupMenu LoadFormulaMenu(FormulaMenuPopup popup)
{
    plat::PopupMenu menu;
    if (popup == kFormulaWndPopup) {
        menu.name = "&Formula Wnd";
        menu.items = {{ID_EDIT_CUT, "Cu&t\tCtrl+X"},
                      {ID_EDIT_COPY, "&Copy\tCtrl+C"},
                      {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
                      {ID_FORMULA_DELETE, "&Delete\tDelete"},
                      {ID_FORMULA_SYNTAX_CHECK, "&Syntax Check"},
                      {ID_FORMULA_ENTER_VALUE, "&Enter Values..."},
                      {ID_FORMULA_SWITCH_SETUP, "Switc&h( ) Setup..."}};
    } else {
        menu.name = "&Variable View";
        menu.items = {{ID_ADD_VARIABLE, "Add &Variable..."}, {ID_REMOVE_VARIABLE, "&Remove Variable"}};
    }
    return menu;
}

plat::PopupMenu FormulaWndContextMenu(const FormulaEditState& state, bool clipboardHasFormula)
{
    plat::PopupMenu menu = LoadFormulaMenu(kFormulaWndPopup);
    const CFormulaBase* node = state.Current();
    // Cut, copy and delete need a real node: neither an empty selection nor a placeholder
    // qualifies.
    const bool removable = node && !node->IsPlaceholder();
    Enable(menu, ID_EDIT_CUT, removable);
    Enable(menu, ID_EDIT_COPY, removable);
    Enable(menu, ID_FORMULA_DELETE, removable);
    // Greyed only when a root exists and reports itself checked; with no root the item stays
    // enabled.
    Enable(menu, ID_FORMULA_SYNTAX_CHECK, !(state.Root() && state.Root()->SyntaxChecked()));
    // A place or a constant takes a value: the item then names the single value it enters.
    const bool valuePlace = node && !IsBlock(node) && (node->IsPlaceholder() || IsConstant(node));
    // The id is in each formula popup LoadFormulaMenu builds, so Find's result is used directly.
    if (valuePlace) menu.Find(ID_FORMULA_ENTER_VALUE)->text = kEnterValueText;
    Enable(menu, ID_FORMULA_ENTER_VALUE, valuePlace && state.CanEnterValue());
    Enable(menu, ID_FORMULA_SWITCH_SETUP, IsSwitch(node));
    Enable(menu, ID_EDIT_PASTE, clipboardHasFormula);
    return menu;
}

plat::PopupMenu VariableViewContextMenu(const CFormulaVariable* selected)
{
    plat::PopupMenu menu = LoadFormulaMenu(kVariableViewPopup);
    // Adding and editing share one command id; only the text differs.
    menu.Find(ID_ADD_VARIABLE)->text = selected ? kEditVariableText : kAddVariableText;
    Enable(menu, ID_REMOVE_VARIABLE, selected != nullptr);
    return menu;
}

} // namespace formula

#pragma once
// The component's menu 101 and the states the formula window and the variable palette give
// its two popups before tracking them.

#include "platform/ui/PopupMenu.h"

namespace formula {

class FormulaEditState;
class CFormulaVariable;

enum FormulaMenuPopup { kFormulaWndPopup = 0, kVariableViewPopup = 1 };

// A popup of menu 101 as the resource holds it: every item enabled, the resource texts.
plat::PopupMenu LoadFormulaMenu(FormulaMenuPopup popup);
// "&Formula Wnd" with the states of the formula window's selection.
plat::PopupMenu FormulaWndContextMenu(const FormulaEditState& state, bool clipboardHasFormula);
// "&Variable View" for the selected item's variable (null for the root, a folder or none).
plat::PopupMenu VariableViewContextMenu(const CFormulaVariable* selected);

} // namespace formula

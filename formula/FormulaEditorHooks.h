#pragma once
// Entry points of the Formula Editor and its name dialog. The windows install runners
// here; every run goes through the platform's modal hook (kinds "formula-editor" and
// "formula-name"), so a host without windows, and tests, can answer instead.

#include "formula/api/FormulaNameRequest.h"

#include <functional>
#include <string>

namespace formula {

class CFormulaBeginEnd;
class FormulaSet;

struct FormulaEditorHooks {
    // Runs the Formula Editor on a formula: IDOK, IDCANCEL, or -1 when it cannot be shown.
    std::function<int(FormulaSet&, CFormulaBeginEnd&)> editFormula;
    // Asks for a new formula's name: IDOK with the name filled in, or IDCANCEL.
    std::function<int(FormulaNameRequest&)> askFormulaName;
};

FormulaEditorHooks& EditorHooks();

} // namespace formula

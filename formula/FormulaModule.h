#pragma once
// State one loaded formula library shares between all its component objects.

#include <cstdint>
#include <string>

namespace formula {

struct FormulaModuleState {
    // A new formula root takes lastFormulaId + 1, a new variable lastVariableId + 1;
    // loading raises each to the largest id read.
    uint32_t lastFormulaId = 0;
    uint32_t lastVariableId = 0;
    // Help paths copied from the database at every InitFormula.
    std::string helpPath;
    std::string fallbackHelpPath;
};

FormulaModuleState& Module();

// Help paths keep at most 259 bytes, never cutting a character in two.
std::string LimitHelpPath(const std::string& path);

} // namespace formula

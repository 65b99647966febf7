#pragma once
// Whether the formulas of a form compute with a field's stored text as a number: what the
// user types into such a field has to be kept in the form numbers are read in, while a field
// that formulas only copy, join or compare keeps its text as typed.

#include <cstdint>

namespace formula {

class FormulaSet;

// True when a formula of set takes the column (key1, key2) as an operand of arithmetic, of a
// mathematical or financial function, or of SUM, AVG, MAX or MIN.
bool ReadsFieldAsNumber(const FormulaSet& set, int32_t key1, int32_t key2);

} // namespace formula

#pragma once
// What the formula component would store, to tell a real change of the formulas from a look
// at their list.

#include <cstdint>
#include <optional>
#include <vector>

class CFormulaDriver;

// The stored bytes; nothing when they cannot be stored.
std::optional<std::vector<uint8_t>> StoredFormulas(CFormulaDriver& formula);
// Whether the formulas changed between the two; formulas that could not be stored count as
// changed.
bool FormulasChanged(const std::optional<std::vector<uint8_t>>& before,
                     const std::optional<std::vector<uint8_t>>& after);

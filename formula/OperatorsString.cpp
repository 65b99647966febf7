/*
 * Supplies what the two text operators do with one pair of operands, joining them or picking a
 * byte by position, while the inherited Evaluate decides which operands form a pair.
 */
#include "formula/OperatorsString.h"

#include "formula/EvaluationBudget.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaText.h"

namespace formula {

CFormulaOperatorStrAdd::CFormulaOperatorStrAdd()
    : CFormulaOperatorPairwise(0x50001, std::string(strings::kLabelStringAdd) + " (string1 + string2)", {"(", "+", ")"},
                               2)
{
}

std::string CFormulaOperatorStrAdd::Combine(const std::string& x, const std::string& y) const { return x + y; }

uint64_t CFormulaOperatorStrAdd::CombinedLength(const std::string& x, const std::string& y) const
{
    // A joined text is as long as both parts together, which the number-sized default bound would
    // understate.
    return AddSizes(x.size(), y.size());
}

CFormulaOperatorStrElement::CFormulaOperatorStrElement()
    : CFormulaOperatorPairwise(0x50002, std::string(strings::kLabelSubscript) + " (string[index])", {"(", "[", "])"}, 2)
{
}

std::string CFormulaOperatorStrElement::Combine(const std::string& x, const std::string& y) const
{
    const int32_t index = TextToInt(y);
    // Positions count from 1, so "abc"[2] slices at offset 1 and gives "b". Without this check, 0
    // or a negative index would wrap to a huge size_t.
    if (index < 1) return std::string();
    return std::string(CharSlice(x, size_t(index) - 1, 1));
}

} // namespace formula

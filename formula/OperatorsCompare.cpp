/*
 * Compares two operands and gives a truth text. One shared Evaluate reduces both sides to single
 * texts and has CompareValues order them as -1, 0 or 1; each operator adds only its Holds test on
 * that order and its display tokens.
 */
#include "formula/OperatorsCompare.h"

#include "formula/EvalState.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaText.h"

namespace formula {

// "10" against "9" gives 1, as numbers; "10" against "x9" gives -1, because one side is not
// numeric and '1' sorts before 'x'.
int CompareValues(const std::string& left, const std::string& right)
{
    if (IsNumericText(left) && IsNumericText(right)) {
        const double a = TextToDouble(left);
        const double b = TextToDouble(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // std::string compares as unsigned bytes, the order of the multibyte comparison.
    const int order = left.compare(right);
    // compare() promises only a sign, so the result is brought to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CFormulaOperatorCompare::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    // Kept in a local string, because evaluating the left operand reuses the shared state.
    const std::string right = SingleValue(EvaluateNode(RightOperand(), status, record));
    const std::string left = SingleValue(EvaluateNode(LeftOperand(), status, record));
    Eval().value = TruthText(Holds(CompareValues(left, right)));
    return kScalar;
}

CFormulaOperatorCompEqual::CFormulaOperatorCompEqual()
    : CFormulaOperatorCompare(0x30001, std::string(strings::kLabelEqual) + " (x == y)", {"(", "==", ")"}, 2)
{
}

CFormulaOperatorCompDiff::CFormulaOperatorCompDiff()
    : CFormulaOperatorCompare(0x30002, std::string(strings::kLabelNotEqual) + " (x <> y)", {"(", "<>", ")"}, 2)
{
}

CFormulaOperatorCompOver::CFormulaOperatorCompOver()
    : CFormulaOperatorCompare(0x30003, std::string(strings::kLabelGreater) + " (x > y)", {"(", ">", ")"}, 2)
{
}

CFormulaOperatorCompBelow::CFormulaOperatorCompBelow()
    : CFormulaOperatorCompare(0x30004, std::string(strings::kLabelLess) + " (x < y)", {"(", "<", ")"}, 2)
{
}

CFormulaOperatorCompEqualOver::CFormulaOperatorCompEqualOver()
    : CFormulaOperatorCompare(0x30005, std::string(strings::kLabelGreaterOrEqual) + " (x >= y)", {"(", ">=", ")"}, 2)
{
}

CFormulaOperatorCompEqualBelow::CFormulaOperatorCompEqualBelow()
    : CFormulaOperatorCompare(0x30006, std::string(strings::kLabelLessOrEqual) + " (x <= y)", {"(", "<=", ")"}, 2)
{
}

} // namespace formula

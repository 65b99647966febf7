/*
 * Does arithmetic on numbers held as text. The two-operand operators supply only Combine, which
 * turns one pair of texts into a result text; the inherited Evaluate calls it for a single value
 * or for each paired element of a list, with the left operand as x. Negation has one operand and
 * therefore walks the shared state itself.
 */
#include "formula/OperatorsMath.h"

#include "formula/EvalState.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaText.h"

#include <cmath>

namespace formula {

namespace {

std::string PaletteLabel(const char* name, const char* form) { return std::string(name) + form; }

} // namespace

// The upper 16 bits of the subkind are the group. ReadsFieldAsNumber recognises arithmetic by
// group 2, so an operator numbered outside it would not mark its fields as read as numbers.
CFormulaOperatorMathAdd::CFormulaOperatorMathAdd()
    : CFormulaOperatorPairwise(0x20001, PaletteLabel(strings::kLabelAdd, " (x + y)"), {"(", "+", ")"}, 2)
{
}

std::string CFormulaOperatorMathAdd::Combine(const std::string& x, const std::string& y) const
{
    return FormatNumber(TextToDouble(x) + TextToDouble(y));
}

CFormulaOperatorMathSub::CFormulaOperatorMathSub()
    : CFormulaOperatorPairwise(0x20002, PaletteLabel(strings::kLabelSubtract, " (x - y)"), {"(", "-", ")"}, 2)
{
}

std::string CFormulaOperatorMathSub::Combine(const std::string& x, const std::string& y) const
{
    return FormatNumber(TextToDouble(x) - TextToDouble(y));
}

CFormulaOperatorMathMul::CFormulaOperatorMathMul()
    : CFormulaOperatorPairwise(0x20003, PaletteLabel(strings::kLabelMultiply, " (x * y)"), {"(", "*", ")"}, 2)
{
}

std::string CFormulaOperatorMathMul::Combine(const std::string& x, const std::string& y) const
{
    return FormatNumber(TextToDouble(x) * TextToDouble(y));
}

CFormulaOperatorMathDiv::CFormulaOperatorMathDiv()
    : CFormulaOperatorPairwise(0x20004, PaletteLabel(strings::kLabelDivide, " (x / y)"), {"(", "/", ")"}, 2)
{
}

std::string CFormulaOperatorMathDiv::Combine(const std::string& x, const std::string& y) const
{
    const double divisor = TextToDouble(y);
    const double dividend = TextToDouble(x);
    // 7 / 2 gives 3.5, while 7 / 0 gives 7 instead of infinity.
    return FormatNumber(divisor == 0.0 ? dividend : dividend / divisor);
}

CFormulaOperatorMathMod::CFormulaOperatorMathMod()
    : CFormulaOperatorPairwise(0x20005, PaletteLabel(strings::kLabelMod, " (x % y)"), {"(", "%", ")"}, 2)
{
}

std::string CFormulaOperatorMathMod::Combine(const std::string& x, const std::string& y) const
{
    const int32_t dividend = TextToInt(x);
    const int32_t divisor = TextToInt(y);
    // Tested before the remainder is taken, as an integer modulo 0 is undefined in C++.
    if (divisor == 0) return FormatInt(dividend);
    // Any value modulo -1 is 0; computing it could overflow for the smallest integer.
    if (divisor == -1) return FormatInt(0);
    // C++ truncates towards zero, so -7 % 3 gives -1 and 7 % -3 gives 1.
    return FormatInt(dividend % divisor);
}

CFormulaOperatorMathPow::CFormulaOperatorMathPow()
    : CFormulaOperatorPairwise(0x20007, PaletteLabel(strings::kLabelPower, " (x & y)"), {"(", "&", ")"}, 2)
{
}

std::string CFormulaOperatorMathPow::Combine(const std::string& x, const std::string& y) const
{
    // std::pow sets the edge cases: 0 to the power 0 is 1, and a negative base with a fractional
    // exponent gives NaN.
    return FormatNumber(std::pow(TextToDouble(x), TextToDouble(y)));
}

CFormulaOperatorMathNeg::CFormulaOperatorMathNeg()
    : CFormulaOperator(0x20006, PaletteLabel(strings::kLabelNegative, " (- x)"), {"(-", nullptr, ")"}, 1)
{
}

int CFormulaOperatorMathNeg::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    const int result = EvaluateNode(LeftOperand(), status, record);
    EvalState& eval = Eval();
    // The text is replaced in place, so the result keeps its kind: a list of 2 and -3 becomes -2
    // and 3. With kNoResult neither branch touches the state.
    if (result == kScalar) eval.value = FormatNumber(-TextToDouble(eval.value));
    if (result == kList)
        for (std::string& element : eval.list) element = FormatNumber(-TextToDouble(element));
    return KeepResult(result, status);
}

} // namespace formula

/*
 * Evaluates the math functions on text values. A one-argument function runs through a shared
 * Evaluate, which converts each value with TextToDouble and calls the class's Apply, so Apply
 * takes a double and returns text. ROUND combines its two arguments in an Evaluate of its own, and
 * PI writes a fixed text straight into the evaluation state.
 */
#include "formula/FunctionsMath.h"

#include "formula/EvalState.h"
#include "formula/FormulaText.h"

#include <cmath>
#include <cstdlib>

namespace formula {

int CFormulaFunctionMathUnary::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateElementwise(status, record, [this](const std::string& value) { return Apply(TextToDouble(value)); });
}

CFormulaFunctionMathAbs::CFormulaFunctionMathAbs() : CFormulaFunctionMathUnary(0x60001, "ABS(x)") {}

std::string CFormulaFunctionMathAbs::Apply(double x) const { return FormatNumber(x < 0 ? -x : x); }

CFormulaFunctionMathLog::CFormulaFunctionMathLog() : CFormulaFunctionMathUnary(0x60002, "LOG(x)") {}

// Base 10, unlike LN: 1000 gives 3, while 0 and -5 come back as they are and never reach the
// logarithm.
std::string CFormulaFunctionMathLog::Apply(double x) const { return FormatNumber(x > 0 ? std::log10(x) : x); }

CFormulaFunctionMathExp::CFormulaFunctionMathExp() : CFormulaFunctionMathUnary(0x60003, "EXP(x)") {}

std::string CFormulaFunctionMathExp::Apply(double x) const { return FormatNumber(std::exp(x)); }

CFormulaFunctionMathInt::CFormulaFunctionMathInt() : CFormulaFunctionMathUnary(0x60004, "INT(x)") {}

std::string CFormulaFunctionMathInt::Apply(double x) const
{
    // Values beyond 32 bits (and NaN) are held at the nearest end of the range.
    const double truncated = std::trunc(x);
    // The comparison is negated so that NaN, which fails it, lands here too and becomes 0. The
    // range must be settled before the cast below, which is undefined for a double outside
    // int32_t.
    if (!(truncated >= double(INT32_MIN))) return FormatInt(std::isnan(x) ? 0 : INT32_MIN);
    if (truncated > double(INT32_MAX)) return FormatInt(INT32_MAX);
    // Cut towards zero: 2.7 gives 2 and -2.7 gives -2.
    return FormatInt(int32_t(truncated));
}

CFormulaFunctionMathLn::CFormulaFunctionMathLn() : CFormulaFunctionMathUnary(0x60005, "LN(x)") {}

std::string CFormulaFunctionMathLn::Apply(double x) const { return FormatNumber(x > 0 ? std::log(x) : x); }

CFormulaFunctionMathSqrt::CFormulaFunctionMathSqrt() : CFormulaFunctionMathUnary(0x60007, "SQRT(x)") {}

std::string CFormulaFunctionMathSqrt::Apply(double x) const { return FormatNumber(x >= 0 ? std::sqrt(x) : x); }

CFormulaFunctionMathRound::CFormulaFunctionMathRound() : CFormulaFunction(0x60006, "ROUND(x, y)", 2) {}

int CFormulaFunctionMathRound::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateCombined(status, record, [](const std::string& x, const std::vector<const std::string*>& later) {
        const std::string* y = later.empty() ? nullptr : later[0];
        // A decimals list with no value left leaves x as it is.
        if (!y) return x;
        const int32_t decimals = TextToInt(*y);
        const double value = TextToDouble(x);
        // The text of y is tested as well as its number, so an empty y takes the plain format;
        // 3.14159 with y = 2 gives 3.14.
        if (!y->empty() && decimals >= 0 && decimals <= 50) return FormatFixed(value, decimals);
        return FormatNumber(value);
    });
}

CFormulaFunctionMathPi::CFormulaFunctionMathPi() : CFormulaFunction(0x60008, "PI()", 0) {}

int CFormulaFunctionMathPi::Evaluate(int32_t* status, int32_t)
{
    if (!BeginEvaluate(status)) return kNoResult;
    Eval().value = "3.14159265";
    return kScalar;
}

} // namespace formula

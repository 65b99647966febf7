#pragma once
// Math functions: ABS, LOG, EXP, INT, LN, ROUND, SQRT and PI.

#include "formula/FormulaFunction.h"

namespace formula {

// A one-argument function applied value by value.
class CFormulaFunctionMathUnary : public CFormulaFunction {
public:
    int Evaluate(int32_t* status, int32_t record) override;

protected:
    CFormulaFunctionMathUnary(uint32_t subkind, const char* displayText) : CFormulaFunction(subkind, displayText, 1) {}
    virtual std::string Apply(double x) const = 0;
};

class CFormulaFunctionMathAbs : public CFormulaFunctionMathUnary {
public:
    CFormulaFunctionMathAbs();

protected:
    std::string Apply(double x) const override;
};

// Logarithms of non-positive values and roots of negative ones give the value itself.
class CFormulaFunctionMathLog : public CFormulaFunctionMathUnary {
public:
    CFormulaFunctionMathLog();

protected:
    std::string Apply(double x) const override;
};

class CFormulaFunctionMathExp : public CFormulaFunctionMathUnary {
public:
    CFormulaFunctionMathExp();

protected:
    std::string Apply(double x) const override;
};

class CFormulaFunctionMathInt : public CFormulaFunctionMathUnary {
public:
    CFormulaFunctionMathInt();

protected:
    std::string Apply(double x) const override;
};

class CFormulaFunctionMathLn : public CFormulaFunctionMathUnary {
public:
    CFormulaFunctionMathLn();

protected:
    std::string Apply(double x) const override;
};

class CFormulaFunctionMathSqrt : public CFormulaFunctionMathUnary {
public:
    CFormulaFunctionMathSqrt();

protected:
    std::string Apply(double x) const override;
};

// x written with y decimals (0 to 50); any other y leaves x in "%.15G".
class CFormulaFunctionMathRound : public CFormulaFunction {
public:
    CFormulaFunctionMathRound();
    int Evaluate(int32_t* status, int32_t record) override;
};

class CFormulaFunctionMathPi : public CFormulaFunction {
public:
    CFormulaFunctionMathPi();
    int Evaluate(int32_t* status, int32_t record) override;
};

} // namespace formula

#pragma once
// Arithmetic on numbers read from texts: ADD, SUBTRACT, MULTIPLY, DIVIDE, MOD, POWER
// and NEGATIVE.

#include "formula/OperatorsPairwise.h"

namespace formula {

class CFormulaOperatorMathAdd : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorMathAdd();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
};

class CFormulaOperatorMathSub : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorMathSub();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
};

class CFormulaOperatorMathMul : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorMathMul();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
};

// A divisor of 0 gives the dividend.
class CFormulaOperatorMathDiv : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorMathDiv();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
};

// Integer remainder with the dividend's sign; a divisor of 0 gives the dividend.
class CFormulaOperatorMathMod : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorMathMod();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
};

class CFormulaOperatorMathPow : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorMathPow();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
};

class CFormulaOperatorMathNeg : public CFormulaOperator {
public:
    CFormulaOperatorMathNeg();
    int Evaluate(int32_t* status, int32_t record) override;
};

} // namespace formula

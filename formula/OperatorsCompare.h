#pragma once
// Comparisons: numbers when both texts are numeric, else byte order of the texts.
// The result is a truth value, "1" or the empty text.

#include "formula/FormulaOperator.h"

namespace formula {

class CFormulaOperatorCompare : public CFormulaOperator {
public:
    int Evaluate(int32_t* status, int32_t record) override;

protected:
    using CFormulaOperator::CFormulaOperator;
    // order < 0: left before right, 0 equal, > 0 after.
    virtual bool Holds(int order) const = 0;
};

class CFormulaOperatorCompEqual : public CFormulaOperatorCompare {
public:
    CFormulaOperatorCompEqual();

protected:
    bool Holds(int order) const override { return order == 0; }
};

class CFormulaOperatorCompDiff : public CFormulaOperatorCompare {
public:
    CFormulaOperatorCompDiff();

protected:
    bool Holds(int order) const override { return order != 0; }
};

class CFormulaOperatorCompOver : public CFormulaOperatorCompare {
public:
    CFormulaOperatorCompOver();

protected:
    bool Holds(int order) const override { return order > 0; }
};

class CFormulaOperatorCompBelow : public CFormulaOperatorCompare {
public:
    CFormulaOperatorCompBelow();

protected:
    bool Holds(int order) const override { return order < 0; }
};

class CFormulaOperatorCompEqualOver : public CFormulaOperatorCompare {
public:
    CFormulaOperatorCompEqualOver();

protected:
    bool Holds(int order) const override { return order >= 0; }
};

class CFormulaOperatorCompEqualBelow : public CFormulaOperatorCompare {
public:
    CFormulaOperatorCompEqualBelow();

protected:
    bool Holds(int order) const override { return order <= 0; }
};

// Compares two values as the comparison operators do.
int CompareValues(const std::string& left, const std::string& right);

} // namespace formula

#pragma once
// The statements that stand in every formula: assignment and RETURN.

#include "formula/FormulaOperator.h"

namespace formula {

// (target = value): writes a field or a variable.
class CFormulaOperatorAssignment : public CFormulaOperator {
public:
    CFormulaOperatorAssignment();
    bool CheckSyntax(std::string* message) override;
    int Evaluate(int32_t* status, int32_t record) override;
    bool CanAccept(const uint32_t header[2], const CFormulaBase* target) const override;

private:
    void WriteField(const CFormulaBase& target, int result, int32_t record);
};

// RETURN (expression): ends the formula with the expression's value.
class CFormulaOperatorReturn : public CFormulaOperator {
public:
    CFormulaOperatorReturn();
    int Evaluate(int32_t* status, int32_t record) override;
};

} // namespace formula

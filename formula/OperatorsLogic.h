#pragma once
// AND, OR and NOT on truth values; AND and OR skip their right operand when the left
// one decides.

#include "formula/FormulaOperator.h"

namespace formula {

class CFormulaOperatorLogAnd : public CFormulaOperator {
public:
    CFormulaOperatorLogAnd();
    int Evaluate(int32_t* status, int32_t record) override;
};

class CFormulaOperatorLogOr : public CFormulaOperator {
public:
    CFormulaOperatorLogOr();
    int Evaluate(int32_t* status, int32_t record) override;
};

class CFormulaOperatorLogNot : public CFormulaOperator {
public:
    CFormulaOperatorLogNot();
    int Evaluate(int32_t* status, int32_t record) override;
};

} // namespace formula

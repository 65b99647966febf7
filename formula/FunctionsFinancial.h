#pragma once
// Annuity functions FV, PV and PMT over (payment or principal, rate, periods), payments
// at the end of each period, amounts taken with their signs.

#include "formula/FormulaFunction.h"

namespace formula {

class CFormulaFunctionFinancial : public CFormulaFunction {
public:
    int Evaluate(int32_t* status, int32_t record) override;

protected:
    CFormulaFunctionFinancial(uint32_t subkind, const char* displayText) : CFormulaFunction(subkind, displayText, 3) {}
    virtual double Compute(double amount, double rate, double periods) const = 0;
};

class CFormulaFunctionFinFV : public CFormulaFunctionFinancial {
public:
    CFormulaFunctionFinFV();

protected:
    double Compute(double payment, double rate, double periods) const override;
};

class CFormulaFunctionFinPV : public CFormulaFunctionFinancial {
public:
    CFormulaFunctionFinPV();

protected:
    double Compute(double payment, double rate, double periods) const override;
};

class CFormulaFunctionFinPMT : public CFormulaFunctionFinancial {
public:
    CFormulaFunctionFinPMT();

protected:
    double Compute(double principal, double rate, double periods) const override;
};

} // namespace formula

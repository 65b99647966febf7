/*
 * Computes annuity amounts. One shared Evaluate gathers the three arguments as text, turns them
 * into doubles and hands them to the virtual Compute, whose result goes back as text through
 * FormatNumber. The derived classes supply a subkind, a display text and their closed-form
 * formula.
 */
#include "formula/FunctionsFinancial.h"

#include "formula/FormulaText.h"

#include <cmath>

namespace formula {

int CFormulaFunctionFinancial::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateCombined(
        status, record, [this](const std::string& first, const std::vector<const std::string*>& later) {
            const std::string amount = TrimWhite(first);
            const std::string rate = TrimWhite(ValueOrEmpty(later.size() > 0 ? later[0] : nullptr));
            const std::string periods = TrimWhite(ValueOrEmpty(later.size() > 1 ? later[1] : nullptr));
            // One blank argument empties the whole result instead of counting as zero.
            if (amount.empty() || rate.empty() || periods.empty()) return std::string();
            return FormatNumber(Compute(TextToDouble(amount), TextToDouble(rate), TextToDouble(periods)));
        });
}

CFormulaFunctionFinFV::CFormulaFunctionFinFV() : CFormulaFunctionFinancial(0xA0001, "FV(Payment, Rate, Periods)") {}

double CFormulaFunctionFinFV::Compute(double payment, double rate, double periods) const
{
    // The general form divides by the rate, so a zero rate needs its own case; 100 at 0.1 over 2
    // periods gives 100 * 0.21 / 0.1 = 210.
    if (rate == 0) return payment * periods;
    return payment * (std::pow(1 + rate, periods) - 1) / rate;
}

CFormulaFunctionFinPV::CFormulaFunctionFinPV() : CFormulaFunctionFinancial(0xA0003, "PV(Payment, Rate, Periods)") {}

double CFormulaFunctionFinPV::Compute(double payment, double rate, double periods) const
{
    if (rate == 0) return payment * periods;
    return payment * (1 - std::pow(1 + rate, -periods)) / rate;
}

CFormulaFunctionFinPMT::CFormulaFunctionFinPMT() : CFormulaFunctionFinancial(0xA0002, "PMT(Principal, Rate, Periods)")
{
}

// The inverse of PV: a principal of 173.55 at 0.1 over 2 periods gives about 100.
double CFormulaFunctionFinPMT::Compute(double principal, double rate, double periods) const
{
    if (rate == 0) return principal / periods;
    return principal * rate / (1 - std::pow(1 + rate, -periods));
}

} // namespace formula

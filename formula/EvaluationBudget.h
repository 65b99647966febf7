#pragma once
// A bound on the work of one evaluation: every node evaluated is one step, and once the
// steps are spent every further node stops as if the running switch were off. Formulas
// that call each other twice per level ask for work that doubles with every level, so a
// received form could otherwise hang the program; a real form takes a small fraction of
// the bound.
//
// The bound is 10,000,000 steps; the DWORD value "FormulaStepLimit" under
// "SOFTWARE\Karvatek Inc\Vellumix\Options" replaces it.

#include <cstdint>
#include <string>

namespace formula {

inline constexpr uint64_t kDefaultStepLimit = 10'000'000;

// The bound as the settings give it now.
uint64_t EvaluationStepLimit();

// Evaluations in the scope's lifetime share its steps; the previous budget comes back
// afterwards.
class EvaluationBudget {
public:
    explicit EvaluationBudget(uint64_t steps);
    ~EvaluationBudget();
    EvaluationBudget(const EvaluationBudget&) = delete;
    EvaluationBudget& operator=(const EvaluationBudget&) = delete;

    bool Exhausted() const { return m_exhausted; }
    uint64_t Steps() const { return m_steps; }

private:
    friend bool SpendEvaluationStep();
    uint64_t m_steps;
    uint64_t m_left;
    bool m_exhausted = false;
    EvaluationBudget* m_previous;
};

// Takes one step of the current budget: false once it is spent. Always true outside a
// budget's scope.
bool SpendEvaluationStep();

// What a recalculation stopped at the bound tells the user.
std::string StepLimitMessage(const std::string& formulaName, uint64_t steps);

} // namespace formula

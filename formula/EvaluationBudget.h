#pragma once
// Bounds on the work and the memory of formula evaluation. Formulas that call each other
// twice per level ask for work that doubles with every level, and a text added to itself
// doubles its length with every statement, so a received form could otherwise hang the
// program or take all its memory; a real form takes a small fraction of every bound.
//
// - Steps: every node evaluated is one step; one evaluation of a formula for one record
//   may take FormulaStepLimit steps (10,000,000), and a whole recalculation that limit
//   plus a thousandth of it (10,000) for every evaluation it starts. Work that grows with
//   the rows alone always computes, while a formula that explodes stops, whether in one
//   evaluation or a little in every row.
// - Text: no value may be longer than FormulaTextLimit bytes (1 MiB).
// - Memory: the texts one recalculation writes into fields, plus every value the
//   evaluation under way has made, may take FormulaMemoryLimit bytes (256 MiB).
//
// The three DWORD values live under "SOFTWARE\Karvatek Inc\Vellumix\Options"; a missing
// value or 0 gives the default. Once a bound is met every further node stops as if the
// running switch were off.

#include <cstddef>
#include <cstdint>
#include <string>

namespace formula {

inline constexpr uint64_t kDefaultStepLimit = 10'000'000;
inline constexpr uint64_t kDefaultTextLimit = uint64_t(1) << 20;
inline constexpr uint64_t kDefaultMemoryLimit = uint64_t(256) << 20;

struct EvaluationLimits {
    uint64_t steps = kDefaultStepLimit;
    uint64_t textBytes = kDefaultTextLimit;
    uint64_t memoryBytes = kDefaultMemoryLimit;
};

// The bounds as the settings give them now.
EvaluationLimits CurrentEvaluationLimits();

// The bounds of one recalculation, current for the scope's lifetime; the previous budget
// comes back afterwards.
class EvaluationBudget {
public:
    explicit EvaluationBudget(const EvaluationLimits& limits);
    ~EvaluationBudget();
    EvaluationBudget(const EvaluationBudget&) = delete;
    EvaluationBudget& operator=(const EvaluationBudget&) = delete;

    // Starts the evaluation of one formula for one record: its steps start again, the
    // recalculation's grow by its share, and the values of the evaluation before are no
    // longer counted.
    void BeginEvaluation();
    bool Exhausted() const { return m_exhausted; }
    // Steps the evaluation under way (or the one stopped) has taken.
    uint64_t StepsTaken() const { return m_limits.steps - m_stepsLeft; }

private:
    friend bool SpendEvaluationStep();
    friend bool ChargeValueBytes(size_t bytes, size_t longest);
    friend bool ChargeStoredText(size_t bytes);
    bool Charge(uint64_t bytes);

    EvaluationLimits m_limits;
    uint64_t m_stepsLeft;
    uint64_t m_totalStepsLeft;
    uint64_t m_stored = 0;
    uint64_t m_transient = 0;
    bool m_exhausted = false;
    EvaluationBudget* m_previous;
};

// Takes one step of the current budget: false once a bound is met. Always true outside
// a budget's scope.
bool SpendEvaluationStep();
// Counts a value the evaluation made (its bytes and its longest text): false, and the
// budget spent, when that passes the text or the memory bound.
bool ChargeValueBytes(size_t bytes, size_t longest);
// Counts a text written into a field for the rest of the recalculation.
bool ChargeStoredText(size_t bytes);

// What a recalculation or an evaluation stopped at a bound tells the user.
std::string StepLimitMessage(const std::string& formulaName, uint64_t steps);

} // namespace formula

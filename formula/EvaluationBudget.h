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
// - Text: no value an evaluation makes longer than what it was made from may be longer
//   than FormulaTextLimit bytes (1 MiB). A stored value of any length can be read.
// - Memory: the texts one recalculation writes into fields, plus every value the
//   evaluation under way has made or copied, may take FormulaMemoryLimit bytes (256 MiB).
//   Operations that grow texts or lists ask for the size of their result before they
//   build it, so the bound holds before the memory is taken; a failed allocation meets it
//   too.
//
// The three DWORD values live under "SOFTWARE\Karvatek Inc\Vellumix\Options"; a missing
// value or 0 gives the default. Once a bound is met every further node stops as if the
// running switch were off, and the message names the bound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formula {

inline constexpr uint64_t kDefaultStepLimit = 10'000'000;
inline constexpr uint64_t kDefaultTextLimit = uint64_t(1) << 20;
inline constexpr uint64_t kDefaultMemoryLimit = uint64_t(256) << 20;
// The most a number's text takes (ROUND writes up to 50 decimals of a double).
inline constexpr uint64_t kNumberTextBytes = 512;

// The bound that stopped an evaluation.
enum class EvaluationBound { None, Steps, TextLength, Memory };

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
    bool Exhausted() const { return m_met != EvaluationBound::None; }
    EvaluationBound BoundMet() const { return m_met; }
    // An allocation failed: the memory bound is met.
    void MeetMemoryBound() { Meet(EvaluationBound::Memory); }
    // Steps the evaluation under way (or the one stopped) has taken.
    uint64_t StepsTaken() const { return m_limits.steps - m_stepsLeft; }
    // What the user is told when a bound stopped the formula of that name.
    std::string StopMessage(const std::string& formulaName) const;

private:
    friend bool SpendEvaluationStep();
    friend bool ReserveValue(uint64_t bytes, uint64_t grownLength);
    friend void SettleValue(uint64_t reserved, uint64_t made);
    friend bool ChargeStoredText(size_t bytes);
    bool Meet(EvaluationBound bound);
    bool Charge(uint64_t bytes);

    EvaluationLimits m_limits;
    uint64_t m_stepsLeft;
    uint64_t m_totalStepsLeft;
    uint64_t m_stored = 0;
    uint64_t m_transient = 0;
    EvaluationBound m_met = EvaluationBound::None;
    EvaluationBudget* m_previous;
};

// Takes one step of the current budget: false once a bound is met. Always true outside
// a budget's scope.
bool SpendEvaluationStep();
// Asks, before a value is made or copied, for its bytes; grownLength is the length of
// the longest text it makes that is longer than what it is made from (0 when none).
// False, and the budget spent, when that would pass the text or the memory bound.
bool ReserveValue(uint64_t bytes, uint64_t grownLength = 0);
// Counts what a value made under a reservation really takes.
void SettleValue(uint64_t reserved, uint64_t made);
// The bytes a list's texts take.
uint64_t ListBytes(const std::vector<std::string>& list);
// Counts a text written into a field for the rest of the recalculation.
bool ChargeStoredText(size_t bytes);
// Sizes added without wrapping round.
inline uint64_t AddSizes(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

} // namespace formula

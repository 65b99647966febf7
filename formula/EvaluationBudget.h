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
// - Memory: what the values of one recalculation hold at once may take FormulaMemoryLimit
//   bytes (256 MiB): the component's variables, the texts written into fields (with the
//   ones they replaced, kept to be put back), the current value and list, and the values
//   the nodes under way keep. A value released gives its bytes back, so a formula that
//   makes many values one after the other computes, and only one that holds too much at
//   once stops. Operations that grow texts or lists ask for the size of their result
//   before they build it, so the bound holds before the memory is taken; a failed
//   allocation meets it too.
//
// The three DWORD values live under "SOFTWARE\Karvatek Inc\Vellumix\Options"; a missing
// value or 0 gives the default. Once a bound is met every further node of the formula
// under way stops as if the running switch were off, and the message names the bound.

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

// The two results a node leaves its caller: the current value and the current list.
enum class HeldSlot { Value, List };

// The bounds of one recalculation, current for the scope's lifetime; the previous budget
// comes back afterwards.
class EvaluationBudget {
public:
    // heldBefore: what the values that outlive evaluations (the variables) hold already.
    explicit EvaluationBudget(const EvaluationLimits& limits, uint64_t heldBefore = 0);
    ~EvaluationBudget();
    EvaluationBudget(const EvaluationBudget&) = delete;
    EvaluationBudget& operator=(const EvaluationBudget&) = delete;

    // The budget in scope, or null outside every budget's scope. Evaluations run on the UI
    // thread only.
    static EvaluationBudget* Current() { return s_current; }

    // Starts the evaluation of one formula for one record: its steps start again and the
    // recalculation's grow by its share. What is held stays counted until it is released.
    void BeginEvaluation();
    bool Exhausted() const { return m_met != EvaluationBound::None; }
    EvaluationBound BoundMet() const { return m_met; }
    // An allocation failed: the memory bound is met.
    void MeetMemoryBound() { Meet(EvaluationBound::Memory); }
    // Steps the evaluation under way (or the one stopped) has taken.
    uint64_t StepsTaken() const { return m_limits.steps - m_stepsLeft; }
    // How the bound met stopped the evaluation, as the user is told: "after 120 steps".
    std::string StopReason() const;
    // Once the stopped formula's work is put back, lets the recalculation go on with the
    // formulas that do not depend on it. The steps the stopped one took stay spent: the
    // recalculation as a whole keeps its bound.
    void Resume() { m_met = EvaluationBound::None; }

    // What the free functions below do to the budget in scope.
    bool SpendStep();
    bool Reserve(uint64_t bytes, uint64_t grownLength);
    // Counts bytes as held: false, and the memory bound met, past it.
    bool Charge(uint64_t bytes);
    void Release(uint64_t bytes) { m_held -= bytes < m_held ? bytes : m_held; }
    void Settle(HeldSlot slot, uint64_t reserved, uint64_t made);
    // What slot holds, now no longer its: the caller keeps those bytes.
    uint64_t TakeSlot(HeldSlot slot);

private:
    bool Meet(EvaluationBound bound);
    uint64_t& SlotBytes(HeldSlot slot) { return slot == HeldSlot::Value ? m_valueBytes : m_listBytes; }

    static inline EvaluationBudget* s_current = nullptr;
    EvaluationLimits m_limits;
    uint64_t m_stepsLeft;
    uint64_t m_totalStepsLeft;
    uint64_t m_totalStepsTaken = 0;
    uint64_t m_held;
    // Of what is held, the part the current value and the current list hold.
    uint64_t m_valueBytes = 0;
    uint64_t m_listBytes = 0;
    EvaluationBound m_met = EvaluationBound::None;
    EvaluationBudget* m_previous;
};

// Takes one step of the current budget: false once a bound is met. Always true outside
// a budget's scope.
bool SpendEvaluationStep();
// Asks, before a value is made or copied, for its bytes on top of what is held;
// grownLength is the length of the longest text it makes that is longer than what it is
// made from (0 when none). False, and the budget spent, when that would pass the text or
// the memory bound.
bool ReserveValue(uint64_t bytes, uint64_t grownLength = 0);
// Gives back the bytes of a value that is gone.
void ReleaseValue(uint64_t bytes);
// The current value or list, made under a reservation, now holds made bytes: the
// reservation and what it held before are given back.
template <HeldSlot slot>
void Settle(uint64_t reserved, uint64_t made)
{
    if (EvaluationBudget* budget = EvaluationBudget::Current()) budget->Settle(slot, reserved, made);
}
// Before a copy of bytes becomes the current value or list in place of the one before.
template <HeldSlot slot>
bool CopyInto(uint64_t bytes)
{
    if (!ReserveValue(bytes)) return false;
    Settle<slot>(bytes, bytes);
    return true;
}
// The bytes a list holds: its texts and a string for each.
uint64_t ListBytes(const std::vector<std::string>& list);
// Counts a text written into a field, in place of replaced bytes that the write frees.
bool ChargeStoredText(size_t bytes, size_t replaced);
// Sizes added without wrapping round.
inline uint64_t AddSizes(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// What replacing texts in place asks for: what each grows by, and the largest new text,
// which exists beside the one it replaces until it takes its place.
class InPlaceGrowth {
public:
    void Add(uint64_t before, uint64_t after)
    {
        if (after > before) m_grown = AddSizes(m_grown, after - before);
        if (after > m_largest) m_largest = after;
    }
    uint64_t Bytes() const { return AddSizes(m_grown, m_largest); }

private:
    uint64_t m_grown = 0;
    uint64_t m_largest = 0;
};

// Bytes a node under way keeps: an operand taken out of the current value or list, or a
// copy. Given back when the holder goes.
class HeldValue {
public:
    HeldValue();
    ~HeldValue();
    HeldValue(HeldValue&& other) noexcept;
    HeldValue& operator=(HeldValue&& other) noexcept;
    HeldValue(const HeldValue&) = delete;
    HeldValue& operator=(const HeldValue&) = delete;

    // The current value or list is moved out to the caller, who keeps its bytes.
    template <HeldSlot slot>
    static HeldValue Take()
    {
        EvaluationBudget* budget = EvaluationBudget::Current();
        return HeldValue(budget ? budget->TakeSlot(slot) : 0);
    }
    // Before a copy of bytes is kept: false past a bound.
    bool Add(uint64_t bytes);

private:
    explicit HeldValue(uint64_t bytes);
    EvaluationBudget* m_budget;
    uint64_t m_bytes = 0;
};

} // namespace formula

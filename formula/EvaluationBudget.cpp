/*
 * Counts the steps, text lengths and bytes that formula evaluation uses and refuses more once a
 * bound is met. A budget makes itself current when constructed; the free functions look it up
 * through Current(), and outside any budget they allow everything and count nothing. A value is
 * reserved first, then built, then settled into the slot for the current value or list. A
 * HeldValue can take the slot's bytes over and gives them back when it goes. After a bound is met,
 * steps and charges fail until Resume, while releases still count.
 */
#include "formula/EvaluationBudget.h"

#include "platform/registry/Registry.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace formula {

EvaluationLimits CurrentEvaluationLimits()
{
    // Read again only after a registry write: every field change recalculates.
    static uint64_t generation = 0;
    // Empty until the first call, so that call reads the registry even if the generation is still
    // 0.
    static std::optional<EvaluationLimits> limits;
    // Taken before the values are read, so a write that lands during the read makes the next call
    // read again.
    const uint64_t now = plat::RegistryGeneration();
    if (!limits || generation != now) {
        const auto options = plat::RegistryKey::Open(plat::Hive::CurrentUser, plat::kOptionsKey);
        auto read = [&](const char* name, uint64_t fallback) -> uint64_t {
            const auto value = options ? options->GetDword(name) : std::nullopt;
            return value && *value != 0 ? *value : fallback;
        };
        limits =
            EvaluationLimits{read("FormulaStepLimit", kDefaultStepLimit), read("FormulaTextLimit", kDefaultTextLimit),
                             read("FormulaMemoryLimit", kDefaultMemoryLimit)};
        generation = now;
    }
    return *limits;
}

// Budgets nest like a stack: each one remembers the budget it hides, so they must be destroyed in
// the reverse order of their construction.
EvaluationBudget::EvaluationBudget(const EvaluationLimits& limits, uint64_t heldBefore)
    : m_limits(limits),
      m_stepsLeft(limits.steps),
      m_totalStepsLeft(limits.steps),
      m_held(heldBefore),
      m_previous(s_current)
{
    s_current = this;
}

EvaluationBudget::~EvaluationBudget() { s_current = m_previous; }

void EvaluationBudget::BeginEvaluation()
{
    m_stepsLeft = m_limits.steps;
    const uint64_t share = m_limits.steps / 1000;
    // A step limit below 1000 gives a share of 0, so all evaluations then draw on the initial
    // allowance alone. The sum stops at UINT64_MAX, since wrapping would leave a tiny allowance.
    m_totalStepsLeft = share > UINT64_MAX - m_totalStepsLeft ? UINT64_MAX : m_totalStepsLeft + share;
}

bool EvaluationBudget::Meet(EvaluationBound bound)
{
    // The first bound met is kept until Resume, so StopReason names the one that stopped the work.
    if (m_met == EvaluationBound::None) m_met = bound;
    return false;
}

bool EvaluationBudget::Charge(uint64_t bytes)
{
    if (Exhausted()) return false;
    // The inner min makes the room 0 when more than the limit is held already, as heldBefore can
    // cause; a plain subtraction would wrap to a huge room. With a limit of 100 and 90 held, 10
    // bytes pass and 11 meet the bound.
    if (bytes > m_limits.memoryBytes - std::min(m_limits.memoryBytes, m_held)) return Meet(EvaluationBound::Memory);
    m_held += bytes;
    return true;
}

bool EvaluationBudget::SpendStep()
{
    if (Exhausted()) return false;
    if (m_stepsLeft == 0 || m_totalStepsLeft == 0) return Meet(EvaluationBound::Steps);
    --m_stepsLeft;
    --m_totalStepsLeft;
    ++m_totalStepsTaken;
    return true;
}

bool EvaluationBudget::Reserve(uint64_t bytes, uint64_t grownLength)
{
    if (grownLength > m_limits.textBytes) return Meet(EvaluationBound::TextLength);
    return Charge(bytes);
}

void EvaluationBudget::Settle(HeldSlot slot, uint64_t reserved, uint64_t made)
{
    uint64_t& slotBytes = SlotBytes(slot);
    // With 40 bytes reserved, 10 in the slot and 25 made, the held count falls by 50 and rises by
    // 25. The bound is not tested here, because Reserve did that before the value was built.
    Release(AddSizes(reserved, slotBytes));
    m_held = AddSizes(m_held, made);
    slotBytes = made;
}

// The held count stays as it is; only the slot forgets the bytes, so the next Settle does not
// release them a second time.
uint64_t EvaluationBudget::TakeSlot(HeldSlot slot) { return std::exchange(SlotBytes(slot), 0); }

bool SpendEvaluationStep()
{
    EvaluationBudget* budget = EvaluationBudget::Current();
    return !budget || budget->SpendStep();
}

bool ReserveValue(uint64_t bytes, uint64_t grownLength)
{
    EvaluationBudget* budget = EvaluationBudget::Current();
    return !budget || budget->Reserve(bytes, grownLength);
}

void ReleaseValue(uint64_t bytes)
{
    if (EvaluationBudget* budget = EvaluationBudget::Current()) budget->Release(bytes);
}

uint64_t ListBytes(const std::vector<std::string>& list)
{
    uint64_t bytes = uint64_t(list.size()) * sizeof(std::string);
    for (const std::string& text : list) bytes = AddSizes(bytes, text.size());
    return bytes;
}

bool ChargeStoredText(size_t bytes, size_t replaced)
{
    EvaluationBudget* budget = EvaluationBudget::Current();
    if (!budget) return true;
    // The new text is made before the one it replaces is freed.
    if (!budget->Charge(bytes)) return false;
    budget->Release(replaced);
    return true;
}

HeldValue::HeldValue() : m_budget(EvaluationBudget::Current()) {}

// The holder stays tied to the budget current at its creation, even if another becomes current
// later, so that budget must outlive it.
HeldValue::HeldValue(uint64_t bytes) : m_budget(EvaluationBudget::Current()), m_bytes(m_budget ? bytes : 0) {}

HeldValue::~HeldValue()
{
    if (m_budget) m_budget->Release(m_bytes);
}

HeldValue::HeldValue(HeldValue&& other) noexcept : m_budget(other.m_budget), m_bytes(other.m_bytes)
{
    other.m_bytes = 0;
}

HeldValue& HeldValue::operator=(HeldValue&& other) noexcept
{
    // Without this test, assigning a holder to itself would release its bytes while the value
    // still exists.
    if (this != &other) {
        if (m_budget) m_budget->Release(m_bytes);
        m_budget = other.m_budget;
        m_bytes = other.m_bytes;
        other.m_bytes = 0;
    }
    return *this;
}

bool HeldValue::Add(uint64_t bytes)
{
    if (!m_budget) return true;
    if (!m_budget->Charge(bytes)) return false;
    m_bytes = AddSizes(m_bytes, bytes);
    return true;
}

std::string EvaluationBudget::StopReason() const
{
    switch (m_met) {
    case EvaluationBound::TextLength:
        return "when a text would have passed " + std::to_string(m_limits.textBytes) + " bytes";
    case EvaluationBound::Memory:
        return "when its values would have passed " + std::to_string(m_limits.memoryBytes) + " bytes of memory";
    default:
        // The whole recalculation's bound may run out early in an evaluation: then the
        // steps that count are all of the recalculation's.
        return m_stepsLeft != 0 && m_totalStepsLeft == 0
                   ? "after " + std::to_string(m_totalStepsTaken) + " steps of the whole recalculation"
                   : "after " + std::to_string(StepsTaken()) + " steps";
    }
}

} // namespace formula

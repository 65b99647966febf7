#include "formula/EvaluationBudget.h"

#include "platform/registry/Registry.h"

#include <algorithm>
#include <optional>

namespace formula {

namespace {

constexpr const char* kOptionsKey = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";

// Evaluations run on the UI thread only.
EvaluationBudget*& Current()
{
    static EvaluationBudget* current = nullptr;
    return current;
}

} // namespace

EvaluationLimits CurrentEvaluationLimits()
{
    // Read again only after a registry write: every field change recalculates.
    static uint64_t generation = 0;
    static std::optional<EvaluationLimits> limits;
    const uint64_t now = plat::RegistryGeneration();
    if (!limits || generation != now) {
        const auto options = plat::RegistryKey::Open(plat::Hive::CurrentUser, kOptionsKey);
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

EvaluationBudget::EvaluationBudget(const EvaluationLimits& limits)
    : m_limits(limits), m_stepsLeft(limits.steps), m_totalStepsLeft(limits.steps), m_previous(Current())
{
    Current() = this;
}

EvaluationBudget::~EvaluationBudget() { Current() = m_previous; }

void EvaluationBudget::BeginEvaluation()
{
    m_stepsLeft = m_limits.steps;
    const uint64_t share = m_limits.steps / 1000;
    m_totalStepsLeft = share > UINT64_MAX - m_totalStepsLeft ? UINT64_MAX : m_totalStepsLeft + share;
    m_transient = 0;
}

bool EvaluationBudget::Meet(EvaluationBound bound)
{
    if (m_met == EvaluationBound::None) m_met = bound;
    return false;
}

bool EvaluationBudget::Charge(uint64_t bytes)
{
    if (Exhausted()) return false;
    if (bytes > m_limits.memoryBytes - std::min(m_limits.memoryBytes, AddSizes(m_stored, m_transient)))
        return Meet(EvaluationBound::Memory);
    return true;
}

bool SpendEvaluationStep()
{
    EvaluationBudget* budget = Current();
    if (!budget) return true;
    if (budget->Exhausted()) return false;
    if (budget->m_stepsLeft == 0 || budget->m_totalStepsLeft == 0) return budget->Meet(EvaluationBound::Steps);
    --budget->m_stepsLeft;
    --budget->m_totalStepsLeft;
    return true;
}

bool ReserveValue(uint64_t bytes, uint64_t grownLength)
{
    EvaluationBudget* budget = Current();
    if (!budget) return true;
    if (grownLength > budget->m_limits.textBytes) return budget->Meet(EvaluationBound::TextLength);
    if (!budget->Charge(bytes)) return false;
    budget->m_transient += bytes;
    return true;
}

void SettleValue(uint64_t reserved, uint64_t made)
{
    EvaluationBudget* budget = Current();
    if (!budget) return;
    budget->m_transient = AddSizes(budget->m_transient - std::min(reserved, budget->m_transient), made);
}

uint64_t ListBytes(const std::vector<std::string>& list)
{
    uint64_t bytes = 0;
    for (const std::string& text : list) bytes = AddSizes(bytes, text.size());
    return bytes;
}

bool ChargeStoredText(size_t bytes)
{
    EvaluationBudget* budget = Current();
    if (!budget) return true;
    if (!budget->Charge(bytes)) return false;
    budget->m_stored += bytes;
    return true;
}

std::string EvaluationBudget::StopMessage(const std::string& formulaName) const
{
    std::string why;
    switch (m_met) {
    case EvaluationBound::TextLength:
        why = "when a text would have passed " + std::to_string(m_limits.textBytes) + " bytes";
        break;
    case EvaluationBound::Memory:
        why = "when its values would have passed " + std::to_string(m_limits.memoryBytes) + " bytes of memory";
        break;
    default: why = "after " + std::to_string(StepsTaken()) + " steps"; break;
    }
    return "The calculation of the formula {" + formulaName + "} was stopped " + why +
           ". The fields keep the values they had before.";
}

} // namespace formula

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

bool EvaluationBudget::Charge(uint64_t bytes)
{
    if (m_exhausted) return false;
    if (bytes > m_limits.memoryBytes - std::min(m_limits.memoryBytes, m_stored + m_transient)) m_exhausted = true;
    return !m_exhausted;
}

bool SpendEvaluationStep()
{
    EvaluationBudget* budget = Current();
    if (!budget) return true;
    if (budget->m_exhausted) return false;
    if (budget->m_stepsLeft == 0 || budget->m_totalStepsLeft == 0) {
        budget->m_exhausted = true;
        return false;
    }
    --budget->m_stepsLeft;
    --budget->m_totalStepsLeft;
    return true;
}

bool ChargeValueBytes(size_t bytes, size_t longest)
{
    EvaluationBudget* budget = Current();
    if (!budget) return true;
    if (longest > budget->m_limits.textBytes) budget->m_exhausted = true;
    if (!budget->Charge(bytes)) return false;
    budget->m_transient += bytes;
    return true;
}

bool ChargeStoredText(size_t bytes)
{
    EvaluationBudget* budget = Current();
    if (!budget) return true;
    if (bytes > budget->m_limits.textBytes) budget->m_exhausted = true;
    if (!budget->Charge(bytes)) return false;
    budget->m_stored += bytes;
    return true;
}

std::string StepLimitMessage(const std::string& formulaName, uint64_t steps)
{
    return "The calculation of the formula {" + formulaName + "} was stopped after " + std::to_string(steps) +
           " steps. The fields keep the values they had before.";
}

} // namespace formula

#include "formula/EvaluationBudget.h"

#include "platform/registry/Registry.h"

#include <optional>

namespace formula {

namespace {

constexpr const char* kOptionsKey = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";
constexpr const char* kLimitValue = "FormulaStepLimit";

// Evaluations run on the UI thread only.
EvaluationBudget*& Current()
{
    static EvaluationBudget* current = nullptr;
    return current;
}

} // namespace

uint64_t EvaluationStepLimit()
{
    // Read again only after a registry write: every field change recalculates.
    static uint64_t generation = 0;
    static uint64_t limit = 0;
    const uint64_t now = plat::RegistryGeneration();
    if (limit == 0 || generation != now) {
        const auto options = plat::RegistryKey::Open(plat::Hive::CurrentUser, kOptionsKey);
        const auto value = options ? options->GetDword(kLimitValue) : std::nullopt;
        limit = value && *value != 0 ? *value : kDefaultStepLimit;
        generation = now;
    }
    return limit;
}

EvaluationBudget::EvaluationBudget(uint64_t steps) : m_steps(steps), m_left(steps), m_previous(Current())
{
    Current() = this;
}

EvaluationBudget::~EvaluationBudget() { Current() = m_previous; }

bool SpendEvaluationStep()
{
    EvaluationBudget* budget = Current();
    if (!budget) return true;
    if (budget->m_left == 0) {
        budget->m_exhausted = true;
        return false;
    }
    --budget->m_left;
    return true;
}

std::string StepLimitMessage(const std::string& formulaName, uint64_t steps)
{
    return "The calculation of the formula {" + formulaName + "} was stopped after " + std::to_string(steps) +
           " steps. The fields keep the values they had before.";
}

} // namespace formula

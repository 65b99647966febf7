#include "formula/NumericFieldReads.h"

#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaField.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaTypes.h"

#include <vector>

namespace formula {

namespace {

constexpr uint32_t kGroupMathOperators = 2;
constexpr uint32_t kGroupMathFunctions = 6;
constexpr uint32_t kGroupAggregates = 7;
constexpr uint32_t kGroupFinancial = 0xA;
constexpr uint32_t kSubkindCount = 0x70005;

// COUNT only tells empty from non-empty; every other aggregate adds or orders numbers.
bool TakesNumbers(const CFormulaBase& node)
{
    const uint32_t group = node.Subkind() >> 16;
    if (node.TypeCode() == kTypeOperator) return group == kGroupMathOperators;
    if (node.TypeCode() != kTypeFunction) return false;
    if (group == kGroupAggregates) return node.Subkind() != kSubkindCount;
    return group == kGroupMathFunctions || group == kGroupFinancial;
}

} // namespace

bool ReadsFieldAsNumber(const FormulaSet& set, int32_t key1, int32_t key2)
{
    std::vector<const CFormulaBase*> fields;
    for (const auto& root : set.Formulas()) root->CollectFieldReferences(&fields);
    for (const CFormulaBase* node : fields) {
        const auto* field = static_cast<const CFormulaField*>(node);
        // A formula-linked field takes its value from its formula, not from the column.
        if (field->FormulaLinked() || field->Key1() != key1 || field->Key2() != key2) continue;
        if (field->Parent() && TakesNumbers(*field->Parent())) return true;
    }
    return false;
}

} // namespace formula

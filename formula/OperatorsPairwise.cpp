#include "formula/OperatorsPairwise.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"

#include <algorithm>

namespace formula {

uint64_t CFormulaOperatorPairwise::CombinedLength(const std::string&, const std::string&) const
{
    return kNumberTextBytes;
}

int CFormulaOperatorPairwise::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    EvalState& eval = Eval();
    const int rightResult = EvaluateNode(RightOperand(), status, record);
    if (rightResult == kNoResult) return kNoResult;
    const bool rightIsList = rightResult == kList;
    // Taken, not copied: the left operand makes a value or list of its own.
    std::string rightValue;
    std::vector<std::string> rightList;
    HeldValue rightHeld;
    if (rightIsList) {
        rightList = std::move(eval.list);
        rightHeld = HeldValue::Take<HeldSlot::List>();
    } else {
        rightValue = std::move(eval.value);
        eval.value.clear();
        rightHeld = HeldValue::Take<HeldSlot::Value>();
    }
    eval.list.clear();
    Settle<HeldSlot::List>(0, 0);

    const int leftResult = EvaluateNode(LeftOperand(), status, record);
    if (leftResult == kNoResult) return kNoResult;

    // What each pair gives, or null when the left value is kept or emptied.
    auto pairedWith = [&](size_t i) -> const std::string* {
        if (!rightIsList) return &rightValue;
        return i < rightList.size() ? &rightList[i] : nullptr;
    };
    // Every result is measured before any is built. Each value is replaced in place: a
    // list asks only for what its values grow by.
    InPlaceGrowth growing;
    uint64_t bytes = 0;
    uint64_t grown = 0;
    auto measure = [&](const std::string& x, const std::string* y) {
        if (!y) return;
        const uint64_t length = CombinedLength(x, *y);
        growing.Add(x.size(), length);
        bytes = length;
        if (length > std::max(x.size(), y->size()) && length > kNumberTextBytes) grown = std::max(grown, length);
    };
    if (leftResult == kList) {
        for (size_t i = 0; i < eval.list.size(); ++i) measure(eval.list[i], pairedWith(i));
        bytes = growing.Bytes();
    } else {
        measure(eval.value, pairedWith(0));
    }
    if (!ReserveValue(bytes, grown)) return StopAtBound(status);

    if (leftResult == kList) {
        std::vector<std::string>& list = eval.list;
        for (size_t i = 0; i < list.size(); ++i) {
            if (const std::string* y = pairedWith(i)) list[i] = Combine(list[i], *y);
            else if (EmptiesUnpaired()) list[i].clear();
        }
        Settle<HeldSlot::List>(bytes, ListBytes(list));
        return kList;
    }
    if (const std::string* y = pairedWith(0)) eval.value = Combine(eval.value, *y);
    else if (EmptiesUnpaired()) eval.value.clear();
    Settle<HeldSlot::Value>(bytes, eval.value.size());
    return kScalar;
}

} // namespace formula

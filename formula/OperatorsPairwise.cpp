#include "formula/OperatorsPairwise.h"

#include "formula/EvalState.h"

namespace formula {

int CFormulaOperatorPairwise::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    EvalState& eval = Eval();
    const int rightResult = EvaluateNode(RightOperand(), status, record);
    if (rightResult == kNoResult) return kNoResult;
    const bool rightIsList = rightResult == kList;
    const std::string rightValue = rightIsList ? std::string() : eval.value;
    const std::vector<std::string> rightList = rightIsList ? eval.list : std::vector<std::string>();

    const int leftResult = EvaluateNode(LeftOperand(), status, record);
    if (leftResult == kNoResult) return kNoResult;

    if (leftResult == kList) {
        std::vector<std::string>& list = eval.list;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!rightIsList) list[i] = Combine(list[i], rightValue);
            else if (i < rightList.size()) list[i] = Combine(list[i], rightList[i]);
            else if (EmptiesUnpaired()) list[i].clear();
        }
        return KeepResult(kList, status);
    }
    if (!rightIsList) {
        eval.value = Combine(eval.value, rightValue);
    } else if (!rightList.empty()) {
        eval.value = Combine(eval.value, rightList.front());
    } else if (EmptiesUnpaired()) {
        eval.value.clear();
    }
    return KeepResult(kScalar, status);
}

} // namespace formula

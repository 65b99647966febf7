/*
 * Combines the truth of operands into a truth text in the shared state. Each operand is reduced to
 * a bool as soon as it has been evaluated, since the next evaluation may overwrite its text, and
 * the operator writes its own answer last.
 */
#include "formula/OperatorsLogic.h"

#include "formula/EvalState.h"
#include "formula/FormulaText.h"

namespace formula {

namespace {

bool TruthOf(int result) { return IsTrueText(SingleValue(result)); }

} // namespace

CFormulaOperatorLogAnd::CFormulaOperatorLogAnd() : CFormulaOperator(0x40001, "AND", {"(", " AND ", ")"}, 2) {}

int CFormulaOperatorLogAnd::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    bool truth = TruthOf(EvaluateNode(LeftOperand(), status, record));
    // Skipping the right operand also skips its effects, such as an assignment nested in it.
    if (truth) truth = TruthOf(EvaluateNode(RightOperand(), status, record));
    Eval().value = TruthText(truth);
    return kScalar;
}

CFormulaOperatorLogOr::CFormulaOperatorLogOr() : CFormulaOperator(0x40002, "OR", {"(", " OR ", ")"}, 2) {}

int CFormulaOperatorLogOr::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    bool truth = TruthOf(EvaluateNode(LeftOperand(), status, record));
    // The right operand runs only when the left one is false.
    if (!truth) truth = TruthOf(EvaluateNode(RightOperand(), status, record));
    Eval().value = TruthText(truth);
    return kScalar;
}

CFormulaOperatorLogNot::CFormulaOperatorLogNot() : CFormulaOperator(0x40003, "NOT", {"(NOT ", nullptr, ")"}, 1) {}

int CFormulaOperatorLogNot::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    // The operand is evaluated before the value is replaced by its negation.
    Eval().value = TruthText(!TruthOf(EvaluateNode(LeftOperand(), status, record)));
    return kScalar;
}

} // namespace formula

/*
 * Carries out the two basic statements of a formula, storing a value and ending with one.
 * Evaluation returns only the kind of a result (kScalar, kList or kNoResult), while the text or
 * list itself stays in the shared state behind Eval(). Assignment therefore evaluates its right
 * operand first and then moves what lies in that state into a database column or a variable.
 * RETURN leaves its operand's result in place and marks the end through the status.
 */
#include "formula/OperatorsBasic.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaField.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaVariable.h"

#include <algorithm>

namespace formula {

CFormulaOperatorAssignment::CFormulaOperatorAssignment()
    : CFormulaOperator(kSubkindAssignment, std::string(strings::kLabelAssignment) + " (x = y)", {"(", "=", ")"}, 2)
{
}

// The message is written only on failure, and may be null when the caller wants just the verdict.
bool CFormulaOperatorAssignment::CheckSyntax(std::string* message)
{
    const CFormulaBase* target = LeftOperand();
    const CFormulaBase* value = RightOperand();
    const bool targetOk = target && (target->TypeCode() == kTypeField || target->TypeCode() == kTypeVariable);
    if (targetOk && value && !value->IsPlaceholder()) return true;
    if (message) *message = strings::kInvalidAssignment;
    return false;
}

int CFormulaOperatorAssignment::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    CFormulaBase* target = LeftOperand();
    // A result of kNoResult counts as an error here, since there would be nothing to store.
    const int result = EvaluateNode(RightOperand(), status, record);
    if (result == kNoResult || !target) {
        *status = kStatusError;
        return kNoResult;
    }
    if (target->TypeCode() == kTypeField) {
        WriteField(*target, result, record);
        return result;
    }
    if (target->TypeCode() == kTypeVariable) {
        FormulaSet* context = Eval().context;
        // The target's subkind is the key under which the context finds the variable.
        CFormulaVariable* variable = context ? context->FindVariable(target->Subkind()) : nullptr;
        if (!variable) {
            *status = kStatusError;
            return kNoResult;
        }
        // The variable holds a copy of the value in place of the one it held.
        std::string value = SingleValue(result);
        if (!ReserveValue(value.size())) return StopAtBound(status);
        // The old size is read before SetValue drops the old text, and given back only afterwards.
        // Replacing a 10-byte text by a 4-byte one asks for 4 and then releases 10.
        const uint64_t replaced = variable->Value().size();
        variable->SetValue(std::move(value));
        ReleaseValue(replaced);
        return result;
    }
    *status = kStatusError;
    return result;
}

void CFormulaOperatorAssignment::WriteField(const CFormulaBase& target, int result, int32_t record)
{
    FormulaDatabase* database = ContextDatabase();
    if (!database) return;
    const auto& field = static_cast<const CFormulaField&>(target);
    const int32_t column = database->FindColumnByKey(field.Key1(), field.Key2());
    // Copied, and held while it is written: writing may not change what is written. A
    // stopped copy leaves every field as it is; the bound met stops the evaluation.
    const bool scalar = result == kScalar;
    HeldValue copy;
    if (!copy.Add(scalar ? Eval().value.size() : ListBytes(Eval().list))) return;
    const std::string value = scalar ? Eval().value : std::string();
    const std::vector<std::string> list = scalar ? std::vector<std::string>() : Eval().list;
    // A record of 0 or more writes that row alone, and a list then gives only its first element;
    // an empty list writes nothing. A negative record writes the whole column.
    if (record >= 0) {
        if (result == kScalar) WriteFieldValue(*database, record, column, value);
        else if (!list.empty()) WriteFieldValue(*database, record, column, list.front());
        return;
    }
    int32_t rows = database->GetRowCount();
    // A list fills rows from the top until either runs out: 3 elements on 5 rows write rows 0 to
    // 2. The size is capped at INT32_MAX before the cast so that it cannot turn negative.
    if (result == kList) rows = std::min<int32_t>(rows, int32_t(std::min<size_t>(list.size(), INT32_MAX)));
    for (int32_t row = 0; row < rows; ++row)
        WriteFieldValue(*database, row, column, result == kScalar ? value : list[size_t(row)]);
}

bool CFormulaOperatorAssignment::CanAccept(const uint32_t header[2], const CFormulaBase* target) const
{
    // The header holds the type code, then the subkind. Branching statements are refused as the
    // value because they may give kNoResult, as an IF with a false condition does, and Evaluate
    // turns that into an error.
    if (target == LeftOperand()) return header[0] == kTypeVariable;
    return !(header[0] == kTypeOperator &&
             (header[1] == kSubkindIf || header[1] == kSubkindElse || header[1] == kSubkindSwitch));
}

CFormulaOperatorReturn::CFormulaOperatorReturn()
    : CFormulaOperator(kSubkindReturn, "RETURN (Expression)", {"RETURN (", nullptr, ")"}, 1)
{
}

// The status is set after the operand has run, so kStatusReturned replaces whatever the operand
// left there.
int CFormulaOperatorReturn::Evaluate(int32_t* status, int32_t record)
{
    BeginEvaluate(status);
    const int result = EvaluateNode(LeftOperand(), status, record);
    *status = kStatusReturned;
    return result;
}

} // namespace formula

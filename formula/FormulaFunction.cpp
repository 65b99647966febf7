/*
 * Gives function nodes their shared behaviour: text, layout, syntax check, storage and two ways to
 * evaluate. The children are the argument places, in order. Evaluation passes values through the
 * shared EvalState: an argument leaves its scalar or list there, and the function overwrites it
 * with its own result. Both ways begin with BeginEvaluate, evaluate what they need, reserve room
 * for the result before building it, and then settle that estimate against the size really used.
 */
#include "formula/FormulaFunction.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FmlRunInfo.h"
#include "formula/FormulaLayout.h"
#include "formula/FormulaStrings.h"
#include "platform/archive/Archive.h"

#include <algorithm>

namespace formula {

// Each argument place starts as a plain CFormulaBase, so child i stands for argument i from the
// beginning.
CFormulaFunction::CFormulaFunction(uint32_t subkind, std::string displayText, size_t argumentCount)
    : m_displayText(std::move(displayText)), m_argumentCount(argumentCount)
{
    m_typeCode = kTypeFunction;
    m_subkind = subkind;
    m_textColor = kColorMagenta;
    for (size_t i = 0; i < argumentCount; ++i) AppendChild(std::make_unique<CFormulaBase>());
}

// "AVG(x)" gives "AVG"; without a parenthesis find returns npos and substr keeps the whole text.
std::string CFormulaFunction::FunctionName() const { return m_displayText.substr(0, m_displayText.find('(')); }

// Loading must read in the order storing wrote: base part, then text. The argument count is not
// stored here and keeps the constructor's value.
void CFormulaFunction::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) ar << m_displayText;
    else ar >> m_displayText;
}

// Looks at direct children only and stops at the first with subkind 0. The message pointer may be
// null.
bool CFormulaFunction::CheckSyntax(std::string* message)
{
    for (const auto& child : m_children) {
        if (child->Subkind() == 0) {
            if (message) *message = strings::kInvalidFunction;
            return false;
        }
    }
    return true;
}

bool CFormulaFunction::GetText(std::string* text)
{
    // Without arguments the display text is already complete. Otherwise the text is rebuilt from
    // the children: "PV" with a and b gives "PV(a, b)".
    if (m_argumentCount == 0) {
        *text = m_displayText;
        return true;
    }
    *text = FunctionName() + "(";
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (i > 0) *text += ", ";
        std::string argument;
        m_children[i]->GetText(&argument);
        *text += argument;
    }
    *text += ")";
    return true;
}

void CFormulaFunction::Layout(FormulaDC& dc, plat::Point* cursor)
{
    // Measuring sets the line height, so this must come before it is read.
    CacheFontMetrics(dc);
    const int32_t lineHeight = Metrics().lineHeight;
    if (m_argumentCount == 0) {
        LayoutText(dc, cursor, m_displayText);
        return;
    }
    const plat::Point start = *cursor;
    // The children advance this copy. The caller gets back only x, while the bounds also follow
    // any y a child moved to.
    plat::Point at = start;
    at.x += dc.TextWidth(FunctionName() + "(");
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (i > 0) at.x += dc.TextWidth(", ");
        m_children[i]->Layout(dc, &at);
    }
    at.x += dc.TextWidth(")");
    m_bounds = {start.x, start.y, at.x, at.y + lineHeight};
    cursor->x = at.x;
}

bool CFormulaFunction::CanAccept(const uint32_t header[2], const CFormulaBase*) const
{
    // The header holds the type code, then the subkind; subkinds are compared only once the type
    // is known to be an operator.
    if (header[0] != kTypeOperator) return true;
    return !(header[1] == kSubkindAssignment || header[1] == kSubkindIf || header[1] == kSubkindElse ||
             header[1] == kSubkindSwitch);
}

void CFormulaFunction::CollectDependencies(const CFormulaRun& run, std::vector<PlanStep>* steps) const
{
    CFormulaBase::CollectDependencies(run, steps);
    if (SubkindGroup(m_subkind) == kFunctionGroupAggregate) steps->push_back({PlanStep::Kind::Aggregate, {}, 0});
}

void CFormulaFunction::CopyMembersTo(CFormulaBase& clone) const
{
    // The cast is unchecked, so the clone must already be a CFormulaFunction.
    static_cast<CFormulaFunction&>(clone).m_displayText = m_displayText;
}

int CFormulaFunction::EvaluateArgument(size_t index, int32_t* status, int32_t record)
{
    CFormulaBase* argument = Child(index);
    return argument ? argument->Evaluate(status, record) : kNoResult;
}

int CFormulaFunction::EvaluateElementwise(int32_t* status, int32_t record, const Transform& transform, uint64_t growth)
{
    if (!BeginEvaluate(status)) return kNoResult;
    const int result = EvaluateArgument(0, status, record);
    if (result != kScalar && result != kList) return kNoResult;
    EvalState& eval = Eval();
    // Upper bound for one result: with growth 2, a 10-byte value may need 20 bytes plus
    // kNumberTextBytes, which leaves room for a number longer than its input.
    auto bound = [growth](const std::string& value) { return AddSizes(value.size() * growth, kNumberTextBytes); };
    // Each value is replaced in place: a list asks only for what its values grow by.
    uint64_t bytes = 0;
    if (result == kScalar) {
        bytes = bound(eval.value);
    } else {
        InPlaceGrowth growing;
        for (const std::string& element : eval.list) growing.Add(element.size(), bound(element));
        bytes = growing.Bytes();
    }
    if (!ReserveValue(bytes)) return StopAtBound(status);
    // A text that grew is held to the text bound.
    auto apply = [&](std::string& value) {
        std::string made = transform(value);
        // Compared before the move, while value still has its old size. Results no longer than
        // their input, or within kNumberTextBytes, skip the second check.
        const bool grew = made.size() > value.size() && made.size() > kNumberTextBytes;
        value = std::move(made);
        return !grew || ReserveValue(0, value.size());
    };
    if (result == kScalar) {
        if (!apply(eval.value)) return StopAtBound(status);
        Settle<HeldSlot::Value>(bytes, eval.value.size());
        return kScalar;
    }
    for (std::string& element : eval.list)
        if (!apply(element)) return StopAtBound(status);
    Settle<HeldSlot::List>(bytes, ListBytes(eval.list));
    return kList;
}

int CFormulaFunction::EvaluateCombined(int32_t* status, int32_t record, const Combiner& combine, const Sizer& size)
{
    if (!BeginEvaluate(status)) return kNoResult;
    struct Argument {
        bool isList = false;
        std::string scalar;
        std::vector<std::string> list;
        HeldValue held;
    };
    EvalState& eval = Eval();
    // The count is unsigned, so subtracting from 0 would wrap to a huge vector size.
    const size_t laterCount = m_argumentCount > 0 ? m_argumentCount - 1 : 0;
    std::vector<Argument> later(laterCount);
    // With three arguments i runs 2, 1 and fills later[1], later[0]. Argument 0 is evaluated last,
    // so its result is still in the EvalState to be overwritten in place.
    for (size_t i = m_argumentCount; i-- > 1;) {
        const int result = EvaluateArgument(i, status, record);
        // Taken, not copied: the next argument makes a value or list of its own.
        if (result == kList) {
            later[i - 1].isList = true;
            later[i - 1].list = std::move(eval.list);
            eval.list.clear();
            later[i - 1].held = HeldValue::Take<HeldSlot::List>();
        } else if (result == kScalar) {
            later[i - 1].scalar = std::move(eval.value);
            eval.value.clear();
            later[i - 1].held = HeldValue::Take<HeldSlot::Value>();
        } else {
            return kNoResult;
        }
    }
    const int first = EvaluateArgument(0, status, record);
    if (first != kScalar && first != kList) return kNoResult;

    std::vector<const std::string*> values(laterCount);
    // Points values at the partners of one position: a scalar serves every position, a list only
    // its own. With later arguments "s" and {x, y}, position 2 gives {"s", null}, so combiners and
    // sizers must expect null.
    auto valuesAt = [&](size_t position) {
        for (size_t k = 0; k < laterCount; ++k) {
            const Argument& argument = later[k];
            values[k] = !argument.isList                  ? &argument.scalar
                        : position < argument.list.size() ? &argument.list[position]
                                                          : nullptr;
        }
    };
    // The size of every result first, so nothing is built past a bound. Each value is
    // replaced in place: a list asks only for what its values grow by.
    InPlaceGrowth growing;
    uint64_t grown = 0;
    auto measure = [&](const std::string& value) {
        const uint64_t length = size ? size(value, values) : AddSizes(value.size(), kNumberTextBytes);
        growing.Add(value.size(), length);
        // Only a sizer can announce a longer text. If values of 5 and 8 bytes become 12 and 6,
        // grown is 12, the largest result that outgrew its input.
        if (size && length > value.size()) grown = std::max(grown, length);
        return length;
    };
    uint64_t bytes = 0;
    if (first == kScalar) {
        // A scalar first argument gives a scalar result, so a later list contributes its first
        // element at most.
        valuesAt(0);
        bytes = measure(eval.value);
    } else {
        for (size_t j = 0; j < eval.list.size(); ++j) {
            valuesAt(j);
            measure(eval.list[j]);
        }
        bytes = growing.Bytes();
    }
    if (!ReserveValue(bytes, grown)) return StopAtBound(status);
    if (first == kScalar) {
        eval.value = combine(eval.value, values);
        Settle<HeldSlot::Value>(bytes, eval.value.size());
        return kScalar;
    }
    for (size_t j = 0; j < eval.list.size(); ++j) {
        // Measuring left the pointers at the last position, so they are set again for each
        // element.
        valuesAt(j);
        eval.list[j] = combine(eval.list[j], values);
    }
    Settle<HeldSlot::List>(bytes, ListBytes(eval.list));
    return kList;
}

} // namespace formula

#include "formula/FormulaFunction.h"

#include "formula/EvalState.h"
#include "formula/FmlRunInfo.h"
#include "formula/FormulaLayout.h"
#include "formula/FormulaStrings.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaFunction::CFormulaFunction(uint32_t subkind, std::string displayText, size_t argumentCount)
    : m_displayText(std::move(displayText)), m_argumentCount(argumentCount)
{
    m_typeCode = kTypeFunction;
    m_subkind = subkind;
    m_textColor = kColorMagenta;
    for (size_t i = 0; i < argumentCount; ++i) AppendChild(std::make_unique<CFormulaBase>());
}

std::string CFormulaFunction::FunctionName() const { return m_displayText.substr(0, m_displayText.find('(')); }

void CFormulaFunction::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) ar << m_displayText;
    else ar >> m_displayText;
}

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
    CacheFontMetrics(dc);
    const int32_t lineHeight = Metrics().lineHeight;
    if (m_argumentCount == 0) {
        LayoutText(dc, cursor, m_displayText);
        return;
    }
    const plat::Point start = *cursor;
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
    static_cast<CFormulaFunction&>(clone).m_displayText = m_displayText;
}

int CFormulaFunction::EvaluateArgument(size_t index, int32_t* status, int32_t record)
{
    CFormulaBase* argument = Child(index);
    return argument ? argument->Evaluate(status, record) : kNoResult;
}

int CFormulaFunction::EvaluateElementwise(int32_t* status, int32_t record, const Transform& transform)
{
    if (!BeginEvaluate(status)) return kNoResult;
    const int result = EvaluateArgument(0, status, record);
    EvalState& eval = Eval();
    if (result == kScalar) eval.value = transform(eval.value);
    if (result == kList)
        for (std::string& element : eval.list) element = transform(element);
    return result == kScalar || result == kList ? KeepResult(result, status) : kNoResult;
}

int CFormulaFunction::EvaluateCombined(int32_t* status, int32_t record, const Combiner& combine)
{
    if (!BeginEvaluate(status)) return kNoResult;
    struct Argument {
        bool isList = false;
        std::string scalar;
        std::vector<std::string> list;
    };
    EvalState& eval = Eval();
    const size_t laterCount = m_argumentCount > 0 ? m_argumentCount - 1 : 0;
    std::vector<Argument> later(laterCount);
    for (size_t i = m_argumentCount; i-- > 1;) {
        const int result = EvaluateArgument(i, status, record);
        if (result == kList) {
            later[i - 1].isList = true;
            later[i - 1].list = eval.list;
        } else if (result == kScalar) {
            later[i - 1].scalar = eval.value;
        } else {
            return kNoResult;
        }
    }
    const int first = EvaluateArgument(0, status, record);
    if (first != kScalar && first != kList) return kNoResult;

    std::vector<const std::string*> values(laterCount);
    auto valuesAt = [&](size_t position) {
        for (size_t k = 0; k < laterCount; ++k) {
            const Argument& argument = later[k];
            values[k] = !argument.isList                  ? &argument.scalar
                        : position < argument.list.size() ? &argument.list[position]
                                                          : nullptr;
        }
    };
    if (first == kScalar) {
        valuesAt(0);
        eval.value = combine(eval.value, values);
        return KeepResult(kScalar, status);
    }
    for (size_t j = 0; j < eval.list.size(); ++j) {
        valuesAt(j);
        eval.list[j] = combine(eval.list[j], values);
    }
    return KeepResult(kList, status);
}

} // namespace formula

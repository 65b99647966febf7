/*
 * A leaf of the formula tree that reads a database field, identified by the pair Key1 and Key2.
 * Evaluate looks up the column for that pair and leaves one record's text or the whole column in
 * the evaluation state, counting the held bytes against a bound. The dependency methods use the
 * same pair to tell a run which field is read and which attached formula it leads to.
 */
#include "formula/FormulaField.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FmlRunInfo.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaRun.h"
#include "formula/FormulaSet.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaField::CFormulaField() { m_typeCode = kTypeField; }

CFormulaField::CFormulaField(const FieldColumn& column) : CFormulaField()
{
    m_name = column.name;
    if (column.option > 0) {
        m_formulaLinked = 1;
        m_textColor = kColorGrey;
    }
    // A column with a second key belongs to a table: keys 7 and 3 give table 7 and subkind 3,
    // while 7 and 0 give subkind 7 and no table. Key1 and Key2 return the original pair either
    // way.
    if (column.key2 > 0) {
        m_subkind = uint32_t(column.key2);
        m_tableKey = uint32_t(column.key1);
    } else {
        m_subkind = uint32_t(column.key1);
    }
}

void CFormulaField::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    uint32_t block[2] = {m_tableKey, m_formulaLinked};
    if (ar.IsStoring()) {
        WriteIntBlock(ar, block, 2);
        ar << m_name;
    } else {
        ReadIntBlock(ar, block, 2);
        m_tableKey = block[0];
        m_formulaLinked = block[1];
        ar >> m_name;
    }
}

void CFormulaField::CollectFieldReferences(std::vector<const CFormulaBase*>* fields) const { fields->push_back(this); }

bool CFormulaField::GetText(std::string* text)
{
    if (!m_tableKey) {
        *text = "{" + m_name + "}";
        return true;
    }
    // Without a database the caption stays empty and the text reads "{.Name}".
    std::string caption;
    if (FormulaDatabase* database = ContextDatabase()) database->GetColumnName(int32_t(m_tableKey), -1, &caption);
    *text = "{" + caption + "." + m_name + "}";
    return true;
}

int CFormulaField::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    if (m_formulaLinked) return m_linkedFormula ? m_linkedFormula->Evaluate(status, record) : kNoResult;

    FormulaDatabase* database = ContextDatabase();
    const int32_t column = database ? database->FindColumnByKey(Key1(), Key2()) : -1;
    // A stored value is read whatever its length; only its copy is counted, in place of
    // the value (list) before.
    EvalState& eval = Eval();
    // A record from 0 up asks for one value; a negative one asks for the whole column.
    if (record >= 0) {
        eval.value.clear();
        if (database) database->GetValueText(record, column, &eval.value);
        return CopyInto<HeldSlot::Value>(eval.value.size()) ? kScalar : StopAtBound(status);
    }
    eval.list.clear();
    Settle<HeldSlot::List>(0, 0);
    // No database means zero rows, so the loop never reaches the null pointer and the result is an
    // empty list.
    const int32_t rows = database ? database->GetRowCount() : 0;
    uint64_t held = uint64_t(rows) * sizeof(std::string);
    // Room for the string objects is reserved before they are allocated, so a huge row count stops
    // at the bound first.
    if (!ReserveValue(held)) return StopAtBound(status);
    eval.list.reserve(size_t(rows));
    for (int32_t row = 0; row < rows; ++row) {
        if (!ContextIsRunning()) break;
        std::string text;
        database->GetValueText(row, column, &text);
        if (!ReserveValue(text.size())) return StopAtBound(status);
        // Must come before the move, after which the size of text is unspecified.
        held += text.size();
        eval.list.push_back(std::move(text));
    }
    Settle<HeldSlot::List>(held, held);
    // A run that stops during the loop leaves fewer entries than rows, and such a partial list
    // counts as no result.
    return eval.list.size() == size_t(rows) ? kList : kNoResult;
}

bool CFormulaField::InsertChildAt(std::unique_ptr<CFormulaBase>, int32_t, int32_t) { return false; }

void CFormulaField::Layout(FormulaDC& dc, plat::Point* cursor)
{
    std::string text;
    GetText(&text);
    LayoutText(dc, cursor, text);
}

bool CFormulaField::IsIndependentOf(uint32_t, int32_t key1, int32_t key2) const
{
    return !(Key1() == key1 && Key2() == key2);
}

void CFormulaField::CollectDependencies(const CFormulaRun& run, std::vector<PlanStep>* steps) const
{
    const int32_t key1 = Key1();
    const int32_t key2 = Key2();
    FormulaDatabase* database = run.Owner().Database();
    FieldDependency dependency{key1, key2, database ? database->FindColumnByKey(key1, key2) : -1, key2 > 0 ? 1 : 0, 0};
    const CFormulaBeginEnd* attached = run.FindAttachedFormula(key1, key2);
    dependency.attached = attached ? 1 : 0;
    steps->push_back({PlanStep::Kind::Field, dependency, 0});
    // The attached formula is only named by its id; its own dependencies are not gathered here.
    if (attached) steps->push_back({PlanStep::Kind::Follow, {}, attached->FormulaId()});
}

void CFormulaField::CopyMembersTo(CFormulaBase& clone) const
{
    auto& field = static_cast<CFormulaField&>(clone);
    field.m_tableKey = m_tableKey;
    field.m_formulaLinked = m_formulaLinked;
    field.m_name = m_name;
    // Copies the pointer alone, so both nodes refer to the same formula.
    field.m_linkedFormula = m_linkedFormula;
    field.m_textColor = m_textColor;
    field.m_backColor = m_backColor;
}

} // namespace formula

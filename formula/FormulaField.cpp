#include "formula/FormulaField.h"

#include "formula/EvalState.h"
#include "formula/FmlRunInfo.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaRun.h"
#include "formula/FormulaSet.h"
#include "platform/archive/Archive.h"

namespace formula {

CFormulaField::CFormulaField()
{
    typeCode_ = kTypeField;
}

CFormulaField::CFormulaField(const FieldColumn& column) : CFormulaField()
{
    name_ = column.name;
    if (column.option > 0) {
        formulaLinked_ = 1;
        textColor_ = kColorGrey;
    }
    if (column.key2 > 0) {
        subkind_ = uint32_t(column.key2);
        tableKey_ = uint32_t(column.key1);
    } else {
        subkind_ = uint32_t(column.key1);
    }
}

void CFormulaField::Serialize(plat::Archive& ar)
{
    SerializeBase(ar);
    uint32_t block[2] = {tableKey_, formulaLinked_};
    if (ar.IsStoring()) {
        WriteIntBlock(ar, block, 2);
        ar << name_;
    } else {
        ReadIntBlock(ar, block, 2);
        tableKey_ = block[0];
        formulaLinked_ = block[1];
        ar >> name_;
    }
}

void CFormulaField::CollectFieldReferences(std::vector<const CFormulaBase*>* fields) const
{
    fields->push_back(this);
}

bool CFormulaField::GetText(std::string* text)
{
    if (!tableKey_) {
        *text = "{" + name_ + "}";
        return true;
    }
    std::string caption;
    if (FormulaDatabase* database = ContextDatabase()) database->GetColumnName(int32_t(tableKey_), -1, &caption);
    *text = "{" + caption + "." + name_ + "}";
    return true;
}

int CFormulaField::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    if (formulaLinked_) return linkedFormula_ ? linkedFormula_->Evaluate(status, record) : kNoResult;

    FormulaDatabase* database = ContextDatabase();
    const int32_t column = database ? database->FindColumnByKey(Key1(), Key2()) : -1;
    EvalState& eval = Eval();
    if (record >= 0) {
        eval.value.clear();
        if (database) database->GetValueText(record, column, &eval.value);
        return kScalar;
    }
    eval.list.clear();
    const int32_t rows = database ? database->GetRowCount() : 0;
    for (int32_t row = 0; row < rows; ++row) {
        if (!ContextIsRunning()) return kNoResult;
        std::string text;
        database->GetValueText(row, column, &text);
        eval.list.push_back(std::move(text));
    }
    return kList;
}

bool CFormulaField::InsertChildAt(std::unique_ptr<CFormulaBase>, int32_t, int32_t)
{
    return false;
}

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
    if (attached) steps->push_back({PlanStep::Kind::Follow, {}, attached->FormulaId()});
}

void CFormulaField::CopyMembersTo(CFormulaBase& clone) const
{
    auto& field = static_cast<CFormulaField&>(clone);
    field.tableKey_ = tableKey_;
    field.formulaLinked_ = formulaLinked_;
    field.name_ = name_;
    field.linkedFormula_ = linkedFormula_;
    field.textColor_ = textColor_;
    field.backColor_ = backColor_;
}

} // namespace formula

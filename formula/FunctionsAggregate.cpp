#include "formula/FunctionsAggregate.h"

#include "formula/AggregateCache.h"
#include "formula/EvalState.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaField.h"
#include "formula/FormulaText.h"

namespace formula {

namespace {

using Kind = CFormulaFunctionAggregate::Kind;

// One reduction. Stored values skip empty texts for AVG and COUNT; list values count
// every element. MAX and MIN always consider the trimmed non-empty values.
class Fold {
public:
    Fold(Kind kind, bool stored) : kind_(kind), stored_(stored) {}

    void Add(const std::string& value)
    {
        switch (kind_) {
        case Kind::Sum:
            sum_ += TextToDouble(value);
            break;
        case Kind::Avg:
            if (stored_ && TrimWhite(value).empty()) break;
            ++count_;
            sum_ += TextToDouble(value);
            break;
        case Kind::Count:
            if (!stored_ || !TrimWhite(value).empty()) ++count_;
            break;
        case Kind::Max:
        case Kind::Min: {
            const std::string trimmed = TrimWhite(value);
            if (trimmed.empty()) break;
            const double x = TextToDouble(trimmed);
            const bool replaces = kind_ == Kind::Max ? x >= extreme_ : !(x > extreme_);
            if (!found_ || replaces) extreme_ = x;
            found_ = true;
            break;
        }
        }
    }

    std::string Result() const
    {
        switch (kind_) {
        case Kind::Sum:
            return FormatNumber(sum_);
        case Kind::Avg:
            return FormatNumber(count_ ? sum_ / double(count_) : 0.0);
        case Kind::Count:
            return FormatInt(int32_t(count_));
        case Kind::Max:
        case Kind::Min:
            return found_ ? FormatNumber(extreme_) : std::string();
        }
        return std::string();
    }

private:
    Kind kind_;
    bool stored_;
    double sum_ = 0;
    int64_t count_ = 0;
    bool found_ = false;
    double extreme_ = 0;
};

} // namespace

CFormulaFunctionAggregate::CFormulaFunctionAggregate(uint32_t subkind, const char* displayText, Kind kind,
                                                     bool allRecordSets)
    : CFormulaFunction(subkind, displayText, 1), kind_(kind), allRecordSets_(allRecordSets)
{
}

int CFormulaFunctionAggregate::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    EvalState& eval = Eval();
    const CFormulaBase* argument = Child(0);
    if (argument && argument->TypeCode() == kTypeField &&
        !static_cast<const CFormulaField*>(argument)->FormulaLinked()) {
        const auto& field = static_cast<const CFormulaField&>(*argument);
        FormulaDatabase* database = ContextDatabase();
        if (!database) {
            eval.value = Fold(kind_, true).Result();
            return kScalar;
        }
        const int32_t column = database->FindColumnByKey(field.Key1(), field.Key2());
        AggregateCache* cache = allRecordSets_ ? nullptr : eval.aggregates;
        if (cache && &cache->Database() != database) cache = nullptr;
        if (cache && cache->Find(subkind_, column, &eval.value)) return kScalar;
        eval.value = FoldColumn(*database, column);
        if (cache) cache->Store(subkind_, column, eval.value);
        return kScalar;
    }

    const int result = EvaluateArgument(0, status, record);
    if (result == kNoResult) return allRecordSets_ ? kScalar : kNoResult;
    if (result == kScalar) {
        if (kind_ == Kind::Count) eval.value.assign(1, '1');
        return kScalar;
    }
    Fold fold(kind_, false);
    for (const std::string& value : eval.list) fold.Add(value);
    eval.value = fold.Result();
    return kScalar;
}

std::string CFormulaFunctionAggregate::FoldColumn(FormulaDatabase& database, int32_t column) const
{
    Fold fold(kind_, true);
    std::string value;
    auto foldRows = [&] {
        const int32_t rows = database.GetRowCount();
        for (int32_t row = 0; row < rows; ++row) {
            value.clear();
            database.GetValueText(row, column, &value);
            fold.Add(value);
        }
    };
    if (!allRecordSets_) {
        foldRows();
        return fold.Result();
    }
    const int32_t saved = database.GetCurrentRecordSet();
    const int32_t count = database.GetRecordSetCount();
    for (int32_t index = 0; index < count; ++index) {
        if (!database.SetCurrentRecordSet(index)) break;
        foldRows();
    }
    database.SetCurrentRecordSet(saved);
    return fold.Result();
}

CFormulaFunctionAggrSum::CFormulaFunctionAggrSum() : CFormulaFunctionAggregate(0x70001, "SUM(x)", Kind::Sum, false) {}
CFormulaFunctionAggrAvg::CFormulaFunctionAggrAvg() : CFormulaFunctionAggregate(0x70002, "AVG(x)", Kind::Avg, false) {}
CFormulaFunctionAggrMax::CFormulaFunctionAggrMax() : CFormulaFunctionAggregate(0x70003, "MAX(x)", Kind::Max, false) {}
CFormulaFunctionAggrMin::CFormulaFunctionAggrMin() : CFormulaFunctionAggregate(0x70004, "MIN(x)", Kind::Min, false) {}
CFormulaFunctionAggrCount::CFormulaFunctionAggrCount()
    : CFormulaFunctionAggregate(0x70005, "COUNT(x)", Kind::Count, false)
{
}
CFormulaFunctionAggrSumall::CFormulaFunctionAggrSumall()
    : CFormulaFunctionAggregate(0x70008, "SUMALL(x)", Kind::Sum, true)
{
}
CFormulaFunctionAggrAvgall::CFormulaFunctionAggrAvgall()
    : CFormulaFunctionAggregate(0x70009, "AVGALL(x)", Kind::Avg, true)
{
}

} // namespace formula

/*
 * Reduces many values to one text, left in the shared evaluation state. A plain field argument is
 * folded straight from its database column, with a cache in front where one applies; another
 * argument is evaluated first and its list folded. Both paths use Fold, told by a flag whether the
 * values are stored ones. The classes at the end only choose a subkind, a reduction and whether to
 * span the record sets.
 */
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
    // Serves one reduction: Add for each value, then Result. There is no reset.
    Fold(Kind kind, bool stored) : m_kind(kind), m_stored(stored) {}

    void Add(const std::string& value)
    {
        switch (m_kind) {
        case Kind::Sum: m_sum += TextToDouble(value); break;
        case Kind::Avg:
            // A blank text touches neither sum nor count. Stored "4", "" and "8" average 12 / 2 =
            // 6; the same values as a list average 12 / 3 = 4.
            if (m_stored && TrimWhite(value).empty()) break;
            ++m_count;
            m_sum += TextToDouble(value);
            break;
        case Kind::Count:
            if (!m_stored || !TrimWhite(value).empty()) ++m_count;
            break;
        case Kind::Max:
        case Kind::Min: {
            const std::string trimmed = TrimWhite(value);
            if (trimmed.empty()) break;
            const double x = TextToDouble(trimmed);
            // Ties replace as well, which shows only between zeros: MAX over "0" and then "-0"
            // gives "-0".
            const bool replaces = m_kind == Kind::Max ? x >= m_extreme : !(x > m_extreme);
            // Without m_found the initial 0 would compete, and MAX over -5 and -3 would be 0
            // instead of -3.
            if (!m_found || replaces) m_extreme = x;
            m_found = true;
            break;
        }
        }
    }

    std::string Result() const
    {
        switch (m_kind) {
        case Kind::Sum: return FormatNumber(m_sum);
        // Nothing counted gives 0 instead of a division by zero.
        case Kind::Avg: return FormatNumber(m_count ? m_sum / double(m_count) : 0.0);
        case Kind::Count: return FormatInt(int32_t(m_count));
        case Kind::Max:
        // Empty text keeps "no value" apart from an extreme of 0.
        case Kind::Min: return m_found ? FormatNumber(m_extreme) : std::string();
        }
        return std::string();
    }

private:
    Kind m_kind;
    bool m_stored;
    double m_sum = 0;
    int64_t m_count = 0;
    bool m_found = false;
    double m_extreme = 0;
};

} // namespace

CFormulaFunctionAggregate::CFormulaFunctionAggregate(uint32_t subkind, const char* displayText, Kind kind,
                                                     bool allRecordSets)
    : CFormulaFunction(subkind, displayText, 1), m_kind(kind), m_allRecordSets(allRecordSets)
{
}

int CFormulaFunctionAggregate::Evaluate(int32_t* status, int32_t record)
{
    if (!BeginEvaluate(status)) return kNoResult;
    EvalState& eval = Eval();
    const CFormulaBase* argument = Child(0);
    // A field linked to a formula is not read as a column; it takes the general path below.
    if (argument && argument->TypeCode() == kTypeField &&
        !static_cast<const CFormulaField*>(argument)->FormulaLinked()) {
        const auto& field = static_cast<const CFormulaField&>(*argument);
        FormulaDatabase* database = ContextDatabase();
        if (!database) {
            // The result of a fold over nothing: "0" for sum, average and count, empty text for
            // MAX and MIN.
            eval.value = Fold(m_kind, true).Result();
            return kScalar;
        }
        const int32_t column = database->FindColumnByKey(field.Key1(), field.Key2());
        // Entries are keyed by subkind and column alone, so reductions across all record sets go
        // without the cache.
        AggregateCache* cache = m_allRecordSets ? nullptr : eval.aggregates;
        // A column number means something only within its own database, so a cache made for
        // another one is passed over.
        if (cache && &cache->Database() != database) cache = nullptr;
        if (cache && cache->Find(m_subkind, column, &eval.value)) return kScalar;
        eval.value = FoldColumn(*database, column);
        if (cache) cache->Store(m_subkind, column, eval.value);
        return kScalar;
    }

    const int result = EvaluateArgument(0, status, record);
    if (result == kNoResult) return m_allRecordSets ? kScalar : kNoResult;
    if (result == kScalar) {
        // A lone scalar counts as one value even when blank. The other reductions hand its text on
        // unformatted, so MAX of "007" stays "007".
        if (m_kind == Kind::Count) eval.value.assign(1, '1');
        return kScalar;
    }
    Fold fold(m_kind, false);
    for (const std::string& value : eval.list) fold.Add(value);
    eval.value = fold.Result();
    return kScalar;
}

std::string CFormulaFunctionAggregate::FoldColumn(FormulaDatabase& database, int32_t column) const
{
    Fold fold(m_kind, true);
    std::string value;
    auto foldRows = [&] {
        const int32_t rows = database.GetRowCount();
        for (int32_t row = 0; row < rows; ++row) {
            // Cleared for each row so that a read that writes nothing counts as blank, not as the
            // previous row's value.
            value.clear();
            database.GetValueText(row, column, &value);
            fold.Add(value);
        }
    };
    if (!m_allRecordSets) {
        foldRows();
        return fold.Result();
    }
    // The current record set is state of the database, not of this call, so it is remembered here
    // and put back after the loop, also when the loop breaks off.
    const int32_t saved = database.GetCurrentRecordSet();
    const int32_t count = database.GetRecordSetCount();
    for (int32_t index = 0; index < count; ++index) {
        // A set that cannot be selected ends the walk; the result then covers the sets before it.
        if (!database.SetCurrentRecordSet(index)) break;
        foldRows();
    }
    database.SetCurrentRecordSet(saved);
    return fold.Result();
}

// The upper half of these subkinds is the aggregate group: 0x70001 >> 16 is 7,
// kFunctionGroupAggregate.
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

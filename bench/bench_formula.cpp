// Recalculation costs of the formula engine over an in-memory database.
#include "bench/BaselineRatio.h"
#include "formula/EvalState.h"
#include "formula/FormulaSet.h"
#include "formula/tests/FakeDatabase.h"
#include "formula/tests/FormulaBuilders.h"

#include <benchmark/benchmark.h>

namespace {

// Built by append: GCC 12 misreads "F" + std::to_string(i) as an overlapping copy.
std::string FieldName(int32_t i) { return std::string("F").append(std::to_string(i)); }

using namespace formula;
using namespace formula::testing;

constexpr uint32_t kMul = 0x20003;
constexpr uint32_t kDiv = 0x20004;
constexpr uint32_t kAdd = 0x20001;
constexpr uint32_t kSum = 0x70001;
constexpr uint32_t kUpper = 0x80005;
constexpr uint32_t kLower = 0x80006;

// A table of rows amounts (10, 1), a share column (10, 2) and single fields Price (1)
// and Total (2).
struct Sheet {
    explicit Sheet(int32_t rows)
    {
        db.AddColumn("Price", 1, 0);
        db.AddColumn("Total", 2, 0);
        amount = db.AddColumn("Amount", 10, 1);
        db.AddColumn("Share", 10, 2);
        db.AddRecordSet(rows);
        for (int32_t row = 0; row < rows; ++row) db.SetCell(row, amount, std::to_string(row % 97));
        set.Init(&db);
    }
    uint32_t Add(std::unique_ptr<CFormulaBeginEnd> root)
    {
        const uint32_t id = root->FormulaId();
        set.AddFormula(std::move(root));
        return id;
    }

    FakeDatabase db;
    FormulaSet set;
    int32_t amount = 0;
};

// Total = SUM(Amount): one cell changes, the sum is computed again.
void BM_SumAfterOneChange(benchmark::State& state)
{
    const int32_t rows = int32_t(state.range(0));
    Sheet sheet(rows);
    const uint32_t id = sheet.Add(Formula("Total", Return(Op(kSum, Field(10, 1)))));
    sheet.set.Run().Attach(2, 0, id);
    int32_t row = 0;
    for (auto _ : state) {
        sheet.db.SetCell(row, sheet.amount, std::to_string(row));
        benchmark::DoNotOptimize(sheet.set.Run().Invoke(10, 1, row));
        row = (row + 1) % rows;
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SumAfterOneChange)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Share = Amount * Price on every row after Price changed: every row is written, and the
// write journal keeps each row's value from before. With unchanged set, Price is written
// with the value it has, so every row's result is the one it holds already.
void BM_ColumnRecalculation(benchmark::State& state)
{
    const int32_t rows = int32_t(state.range(0));
    const bool unchanged = state.range(1) != 0;
    Sheet sheet(rows);
    const uint32_t id = sheet.Add(Formula("Share", Return(Op(kMul, Field(10, 1), Field(1)))));
    sheet.set.Run().Attach(10, 2, id);
    int price = 2;
    // The column holds its results, as after the change before.
    sheet.db.SetCell(0, 0, std::to_string(price));
    sheet.set.Run().Invoke(1, 0, 0);
    for (auto _ : state) {
        if (!unchanged) price = 5 - price;
        sheet.db.SetCell(0, 0, std::to_string(price));
        benchmark::DoNotOptimize(sheet.set.Run().Invoke(1, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ColumnRecalculation)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// Share = Amount / SUM(Amount) on every row after one change: the sum is folded once per
// recalculation, not once per row.
void BM_ColumnShareAfterOneChange(benchmark::State& state)
{
    const int32_t rows = int32_t(state.range(0));
    Sheet sheet(rows);
    const uint32_t id = sheet.Add(Formula("Share", Return(Op(kDiv, Field(10, 1), Op(kSum, Field(10, 1))))));
    sheet.set.Run().Attach(10, 2, id);
    for (auto _ : state) benchmark::DoNotOptimize(sheet.set.Run().Invoke(10, 1, 0));
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ColumnShareAfterOneChange)->Arg(10000)->Unit(benchmark::kMillisecond);

// formulas formulas, each attached to its own field, all calling ten shared callees that
// read Price. Builds the run plan once, then measures the recalculation after Price changes.
struct SharedCallees {
    explicit SharedCallees(int32_t formulas) : sheet(1)
    {
        std::vector<const CFormulaBeginEnd*> callees;
        for (int i = 0; i < 10; ++i) {
            auto callee = Formula("Callee" + std::to_string(i), Return(Op(kMul, Field(1), Num(std::to_string(i)))));
            callees.push_back(callee.get());
            sheet.Add(std::move(callee));
        }
        for (int32_t i = 0; i < formulas; ++i) {
            const int32_t key = 1000 + i;
            sheet.db.AddColumn(FieldName(i), key, 0);
            const uint32_t id =
                sheet.Add(Formula(FieldName(i), Return(Op(kAdd, Call(*callees[size_t(i) % 10]), Num("1")))));
            attachments.emplace_back(key, id);
        }
    }
    void Attach()
    {
        for (const auto& [key, id] : attachments) sheet.set.Run().Attach(key, 0, id);
    }

    Sheet sheet;
    std::vector<std::pair<int32_t, uint32_t>> attachments;
};

void BM_SharedCalleesRecalculation(benchmark::State& state)
{
    SharedCallees shared(int32_t(state.range(0)));
    shared.Attach();
    int value = 0;
    for (auto _ : state) {
        shared.sheet.db.SetCell(0, 0, std::to_string(++value));
        benchmark::DoNotOptimize(shared.sheet.set.Run().Invoke(1, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SharedCalleesRecalculation)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SharedCalleesPlan(benchmark::State& state)
{
    SharedCallees shared(int32_t(state.range(0)));
    shared.Attach();
    std::string report;
    for (auto _ : state) benchmark::DoNotOptimize(shared.sheet.set.Run().BuildRunPlan(&report));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SharedCalleesPlan)->Arg(1000)->Unit(benchmark::kMicrosecond);

// UPPER of sharp s (which becomes SS) and LOWER of capital I with dot (which becomes i and
// a combining dot, longer than itself) against the same function over ASCII text of the
// same bytes: the ratio stays flat from 64 KiB to 1 MiB when case mapping is linear.
void BM_CaseMappingThatGrows(benchmark::State& state)
{
    const size_t bytes = size_t(state.range(0));
    const bool upper = state.range(1) == 0;
    const uint32_t function = upper ? kUpper : kLower;
    std::string growing;
    while (growing.size() < bytes) growing += upper ? "\u00DF" : "\u0130";
    const std::string ascii(growing.size(), upper ? 'a' : 'A');
    Sheet sheet(1);
    EvalContextScope context(&sheet.set);
    Node growingNode = Op(function, Text(growing));
    Node asciiNode = Op(function, Text(ascii));
    auto evaluate = [](CFormulaBase& node) {
        int32_t status = 0;
        benchmark::DoNotOptimize(node.Evaluate(&status, 0));
        benchmark::DoNotOptimize(Eval().value.data());
    };
    MeasureAgainstBaseline(
        state, int(bytes), NoPreparation, [&] { evaluate(*growingNode); }, [&] { evaluate(*asciiNode); });
    state.SetLabel(upper ? "UPPER of sharp s" : "LOWER of capital I with dot");
}
BENCHMARK(BM_CaseMappingThatGrows)
    ->ArgsProduct({{64 << 10, 256 << 10, 1 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

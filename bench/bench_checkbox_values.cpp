// Collecting the on values the check box page offers: 2,000 check boxes on the current page
// (a quarter of the values repeat in another case), against inserting the same strings into a
// QSet. Target: linear, within 2x of the QSet.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "designer/pages/CVlxCheckBoxPage.h"
#include "objects/api/ICheckBoxObject.h"

#include <QApplication>
#include <QSet>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Times one collection pass over a prepared document, with a set built from equal texts as the
// yardstick. The scene creates and frees its check boxes outside the timed loop, and the reference
// likewise makes its strings before its own loop starts. The generated numbers wrap at 1,500, so
// 500 boxes carry 500 different texts, while 2,000 and 8,000 boxes both carry 1,500.
std::string OnValueNumber(int i) { return (i % 4 == 0 ? "VALUE " : "value ") + std::to_string(i % 1500); }

struct CheckBoxScene {
    explicit CheckBoxScene(int count) : document(plat::ComPtr<ModelTestDocument>::Attach(new ModelTestDocument))
    {
        for (int i = 0; i < count; ++i) {
            CVlxObjectBase* box = document->Make(kKindCheckBox);
            Check(box != nullptr);
            auto data = QueryObjectInterface<ICheckBoxObject>(box, IID_ICheckBoxObject);
            CheckBoxBlock block;
            // The block is read first so that the box keeps its other settings when the whole
            // block is written back below.
            Check(data && SUCCEEDED(data->GetCheckBoxData(&block)));
            const std::string value = OnValueNumber(i);
            std::strncpy(block.groupName, value.c_str(), sizeof(block.groupName) - 1);
            data->SetCheckBoxData(&block);
        }
    }
    ~CheckBoxScene()
    {
        // This body runs before the document member is released, so the list still exists;
        // clearing it afterwards leaves no pointers to deleted boxes.
        for (CVlxObjectBase* placed : *document->layer.GetObjectList()) delete placed;
        document->layer.GetObjectList()->clear();
    }
    plat::ComPtr<ModelTestDocument> document;
};

void BM_CollectOnValues(benchmark::State& state)
{
    CheckBoxScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CVlxCheckBoxPage::CollectOnValues(scene.document.Get()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CollectOnValues)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_QSetOfTheSameStrings(benchmark::State& state)
{
    std::vector<std::string> values;
    for (int i = 0; i < state.range(0); ++i) values.push_back(OnValueNumber(i));
    for (auto _ : state) {
        QSet<QString> set;
        // Conversion and case folding happen inside the timed loop, so the reference pays for them
        // on each insert, and texts that differ only in case count as one.
        for (const std::string& value : values) set.insert(QString::fromStdString(value).toCaseFolded());
        benchmark::DoNotOptimize(set);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QSetOfTheSameStrings)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }

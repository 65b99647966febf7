// The property sheet's apply pass with the common, rectangle position and border pages over
// 100, 1,000 and 10,000 selected rectangles, against the same appliers called directly per
// object (run after each timed pass, reported as baseline_ms and ratio).
//
// Target: linear, and within 1.3x of the direct calls that also check what the objects store
// (SheetApplyPassAgainstCheckedCalls). Until a pass changes what the objects store, the sheet
// must find out whether it did, so that a pass that changes nothing neither marks the form nor
// adds an undo step: it keeps the objects' records before its first pass and stores every
// object again after each pass to compare. The plain direct calls (SheetApplyPass) make no
// such check, and the pass measures about 1.6x of them (1.7x at 100 objects, where the sheet
// also repaints each object on its own); storing every object again costs about 0.4x of
// applying the three pages to them.
#include "bench/BaselineRatio.h"
#include "bench/QtBenchmarkMain.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "designer/pages/AttributePageFactory.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/StoredRecordCheck.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Centimetres, converted as the form document converts them.
class UnitDocument : public ModelTestDocument {
public:
    HRESULT GetUnit(int16_t* out) override { return out ? (*out = 0, S_OK) : E_FAIL; }
    HRESULT ToDisplayUnits(LONG value, double* out, int16_t decimals) override
    {
        const double scale = std::pow(10.0, decimals);
        return out ? (*out = std::round(value / 500.0 * scale) / scale, S_OK) : E_FAIL;
    }
    HRESULT FromDisplayUnits(double value, LONG* out) override
    {
        return out ? (*out = static_cast<LONG>(std::lround(value * 500)), S_OK) : E_FAIL;
    }
};

// count rectangles selected in a sheet that holds the three pages, filled from them.
struct SheetScene {
    explicit SheetScene(int count) : document(plat::ComPtr<UnitDocument>::Attach(new UnitDocument))
    {
        for (const char* name : {"CCommonAttrPage", "CRectPositionPage", "CBorderPatternPage"})
            pages.push_back(CreateAttributePage(name));
        for (int i = 0; i < count; ++i) objects.push_back(document->MakeRect(kKindRect, {10, 10 + i % 500, 300, 600}));
        sheet = std::make_unique<CPropertiesDlg>(std::string("Properties"));
        sheet->SetObjects(&objects);
        InitSheetPages(objects, {{0, kPageCommon, {}}, {0, kPageRectPosition, {}}, {0, kPageBorderPattern, {}}},
                       sheet.get());
    }
    ~SheetScene()
    {
        sheet.reset();
        for (CVlxObjectBase* placed : *document->layer.GetObjectList()) delete placed;
        document->layer.GetObjectList()->clear();
    }

    plat::ComPtr<UnitDocument> document;
    std::vector<std::unique_ptr<plat::CPropertyPage>> pages;
    VlxObjectList objects;
    std::unique_ptr<CPropertiesDlg> sheet;
};

// The same appliers called directly for each object, in the order the sheet applies its pages.
void ApplyDirectly(SheetScene& scene)
{
    for (CVlxObjectBase* object : scene.objects) {
        ApplyBorderPatternPage(scene.sheet.get(), object);
        ApplyRectPositionPage(scene.sheet.get(), object);
        ApplyCommonAttrPage(scene.sheet.get(), object);
    }
}

// The direct calls, and after them the check the sheet must make to know whether a pass
// changed what the objects store: their records are kept before the first pass and
// compared after each, until one finds a change.
struct CheckedDirectCalls {
    void operator()(SheetScene& scene)
    {
        if (!changed && !check.Kept()) check.Keep(scene.objects);
        ApplyDirectly(scene);
        if (!changed && !check.Unchanged(scene.objects)) changed = true;
    }

    StoredRecordCheck check;
    bool changed = false;
};

// The sheet's pass against baseline, which the scene is given to.
template <typename Baseline>
void MeasureSheetPass(benchmark::State& state, Baseline baseline)
{
    const int count = static_cast<int>(state.range(0));
    SheetScene scene(count);
    // The test document's windows record every message; what a round recorded is dropped
    // before the next (outside the timing), so that neither side pays for records piling up.
    const auto forgetMessages = [&] {
        scene.document->view.messages.clear();
        scene.document->parent.messages.clear();
    };
    MeasureAgainstBaseline(
        state, count, forgetMessages, [&] { scene.sheet->OnApplyObjectPages(); }, [&] { baseline(scene); });
}

void BM_SheetApplyPass(benchmark::State& state) { MeasureSheetPass(state, ApplyDirectly); }
BENCHMARK(BM_SheetApplyPass)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SheetApplyPassAgainstCheckedCalls(benchmark::State& state) { MeasureSheetPass(state, CheckedDirectCalls{}); }
BENCHMARK(BM_SheetApplyPassAgainstCheckedCalls)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }

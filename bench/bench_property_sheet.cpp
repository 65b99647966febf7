// The property sheet's apply pass with the common, rectangle position and border pages over
// 100, 1,000 and 10,000 selected rectangles, against the same appliers called directly per
// object (run after each timed pass, reported as baseline_ms and ratio).
//
// Until a pass changes what the objects store, the sheet must find out whether it did, so
// that a pass that changes nothing neither marks the form nor adds an undo step: it keeps
// the objects' records before its first pass and stores every object again after each pass
// to compare (StoredRecordCheck). Goals, each against a reference that does the same work by
// other means and runs none of the code under test:
// - SheetApplyPass: linear, within 2x of the plain direct calls, which make no check;
// - SheetApplyPassAgainstCheckedCalls: within 1.3x of the direct calls followed by a plain
//   check (every object stored into a stream of its own and compared with memcmp);
// - StoredRecordCheck: its comparison within 1.2x of that plain check alone.
#include "bench/BaselineRatio.h"
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/tests/ModelTestDocument.h"
#include "designer/pages/AttributePageFactory.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/StoredRecordCheck.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

// What each object stores, each record in a block of its own.
std::vector<std::vector<uint8_t>> StoredBlocks(const VlxObjectList& objects)
{
    std::vector<std::vector<uint8_t>> blocks;
    blocks.reserve(objects.size());
    for (CVlxObjectBase* object : objects) {
        plat::MemoryStream stream;
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        object->Serialize(archive);
        archive.Flush();
        blocks.push_back(stream.TakeBytes());
    }
    return blocks;
}

// The plain check: the objects' records kept as blocks, compared with memcmp after a pass.
struct PlainRecordCheck {
    bool Unchanged(const VlxObjectList& objects) const
    {
        const std::vector<std::vector<uint8_t>> now = StoredBlocks(objects);
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].size() != kept[i].size() || std::memcmp(now[i].data(), kept[i].data(), now[i].size()) != 0)
                return false;
        return true;
    }
    std::vector<std::vector<uint8_t>> kept;
};

// The direct calls, and after them the plain check of whether a pass changed what the
// objects store, until one finds a change.
struct CheckedDirectCalls {
    void operator()(SheetScene& scene)
    {
        if (!changed && check.kept.empty()) check.kept = StoredBlocks(scene.objects);
        ApplyDirectly(scene);
        if (!changed && !check.Unchanged(scene.objects)) changed = true;
    }

    PlainRecordCheck check;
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

// The sheet's comparison of what the objects store against the plain check of the same
// records; nothing changes, so both compare every record in full.
void BM_StoredRecordCheck(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    SheetScene scene(count);
    StoredRecordCheck check;
    check.Keep(scene.objects);
    PlainRecordCheck plain{StoredBlocks(scene.objects)};
    bool same = true;
    MeasureAgainstBaseline(
        state, count, NoPreparation, [&] { same = check.Unchanged(scene.objects) && same; },
        [&] { same = plain.Unchanged(scene.objects) && same; });
    Check(same);
}
BENCHMARK(BM_StoredRecordCheck)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }

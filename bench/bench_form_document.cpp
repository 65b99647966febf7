// Saving and loading form documents of many rectangles: 100 pages of rectangles up to
// 100,000 in all. Loading must stay linear in the number of objects.
#include "common/RectObject_Base.h"
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Times IFileComponent::Serialize in both directions over in-memory streams, so no disk cost
// enters the figures. MakeDocument builds the input through the document's own interfaces, Save
// turns it into bytes, and the load benchmark reads such bytes back into a second document. Each
// document comes from NewDocument and is emptied with ClearDocument before its pointer goes out of
// scope.
constexpr int kPages = 100;

plat::ComPtr<IFileComponent> NewDocument()
{
    void* out = nullptr;
    if (FAILED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out)) || !out)
        std::abort();
    // Creation hands back a raw pointer that carries one reference; Attach takes it over without
    // adding another.
    auto doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    if (FAILED(doc->CreateDatabase()) || FAILED(doc->CreateFormulaComponent())) std::abort();
    return doc;
}

// A document of objects rectangles spread evenly over the pages.
plat::ComPtr<IFileComponent> MakeDocument(int64_t objects)
{
    plat::ComPtr<IFileComponent> doc = NewDocument();
    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    LONG id = 1;
    for (int p = 0; p < kPages; ++p) {
        CVlxPageBase* page = nullptr;
        doc->CreatePage(&page);
        pages->push_back(page);
        CVlxLayerBase* layer = (*page->GetLayerList())[0];
        // Starting at p and stepping by kPages deals the indices out in turn: with 1,000 objects,
        // page 3 gets 3, 103, ..., 903, ten in all.
        for (int64_t i = p; i < objects; i += kPages) {
            CVlxObjectBase* object = nullptr;
            if (FAILED(doc->CreateObject(&object, 3))) std::abort();
            object->Core()->SetId(id++);
            // kPages divides 1000, so a page has at most ten distinct offsets; at 100,000 objects
            // each of them holds 100 rectangles.
            const auto offset = static_cast<int32_t>(i % 1000);
            const plat::Rect rect{offset, offset, offset + 500, offset + 300};
            // The cast is unchecked and relies on kind 3, passed to CreateObject above, being a
            // CRectObject_Base.
            static_cast<CRectObject_Base*>(object)->RectStyle()->SetRect(&rect);
            object->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
        }
    }
    return doc;
}

std::vector<uint8_t> Save(IFileComponent* doc)
{
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    doc->Serialize(&archive);
    return stream.TakeBytes();
}

void BM_SaveFormDocument(benchmark::State& state)
{
    const plat::ComPtr<IFileComponent> doc = MakeDocument(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) bytes = Save(doc.Get()).size();
    state.SetComplexityN(state.range(0));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    doc->ClearDocument();
}

void BM_LoadFormDocument(benchmark::State& state)
{
    std::vector<uint8_t> saved;
    {
        const plat::ComPtr<IFileComponent> doc = MakeDocument(state.range(0));
        saved = Save(doc.Get());
        doc->ClearDocument();
    }
    const plat::ComPtr<IFileComponent> doc = NewDocument();
    for (auto _ : state) {
        // Each pass reads from a new stream over the same bytes. The document is kept, so from the
        // second pass on the load goes into one already loaded before.
        plat::MemoryStream stream(saved);
        plat::Archive archive(stream, plat::Archive::Mode::Load);
        doc->Serialize(&archive);
    }
    state.SetComplexityN(state.range(0));
    doc->ClearDocument();
}

} // namespace

BENCHMARK(BM_SaveFormDocument)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadFormDocument)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Object creation by ProgID, as every paste, scrap drop, undo of a deletion and form load
// makes objects: a Shapewell rectangle by its ProgID, and a bar code add-in object (the
// external host by ProgID, then its add-in from the server in the add-in folder). The
// reference creates the same rectangle through a class factory taken once, so the ratio
// is what finding the class costs on top of making the object.
//
// Reported: us_per_creation (goal: under 20) and ratio (creation / reference).
#include "addins/oddments/api/IBarCodeAddIn.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "bench/BenchCheck.h"
#include "bench/OddmentsRegistration.h"
#include "bench/QtBenchmarkMain.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

plat::ComPtr<IObjComponent> NewByProgId(const char* progId)
{
    plat::ComPtr<IObjComponent> object;
    Check(plat::com::CreateInstanceByProgId(progId, IID_IObjComponent, object.PutVoid()) == S_OK && object);
    return object;
}

plat::ComPtr<IObjComponent> NewBarCode()
{
    auto host = NewByProgId(ProgId_VlxExternalRectObjCo);
    auto external = host.As<IExternalObject>(IID_IExternalObject);
    AddInIdentityBlock identity;
    identity.server = CLSID_ZavuAddIns;
    identity.kind = IID_IBarCodeAddIn;
    external->SetAddInIdentity(&identity);
    Check(external->CreateAddIn() == S_OK);
    return host;
}

// Seconds per reference creation: the rectangle through a factory taken before the clock.
double ReferenceSeconds(int64_t count)
{
    CLSID clsid;
    Check(plat::com::ClsidFromProgId(ProgId_VlxRectObjCo, &clsid) == S_OK);
    plat::ComPtr<IClassFactory> factory;
    Check(plat::com::GetClassObject(clsid, IID_IClassFactory, factory.PutVoid()) == S_OK && factory);
    const Clock::time_point start = Clock::now();
    for (int64_t i = 0; i < count; ++i) {
        plat::ComPtr<IObjComponent> object;
        Check(factory->CreateInstance(nullptr, IID_IObjComponent, object.PutVoid()) == S_OK && object);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(count);
}

template <class Create>
void RunCreations(benchmark::State& state, Create create)
{
    RegisterOddmentsOnce();
    create(); // libraries loaded before the clock
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(create());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double each = seconds / static_cast<double>(state.iterations());
    state.counters["us_per_creation"] = each * 1e6;
    state.counters["ratio"] = each / ReferenceSeconds(state.iterations());
}

void BM_CreateRectangleByProgId(benchmark::State& state)
{
    RunCreations(state, [] { return NewByProgId(ProgId_VlxRectObjCo); });
}
BENCHMARK(BM_CreateRectangleByProgId)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_CreateBarCodeByProgId(benchmark::State& state)
{
    RunCreations(state, [] { return NewBarCode(); });
}
BENCHMARK(BM_CreateBarCodeByProgId)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }

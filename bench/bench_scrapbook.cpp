// 20 scrapbooks of 50 scraps of about 20 KB each: finding and reading them all (Init),
// drawing every scrap as a 100 x 100 thumbnail, and exporting all of them to one export
// file and importing it into an empty root. Target: export plus import within 3 times
// "tar cf" plus "tar xf" of the same folders, which BM_ExportImport runs after each of its
// own iterations (outside its timing) and reports as baseline_ms with ratio = its time /
// the baseline's (target: ratio <= 3). BM_ExportPeakMemory reports how far the resident
// set grows during an export of half and of all the scrapbooks: it must not grow with the
// total size, since scraps are streamed one at a time.
//
// The collection creates its document through the runtime: build the component libraries
// (the default target) before running this program.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/gdi/DeviceContext.h"
#include "services/scrapbook/CMagpieCo.h"
#include "services/scrapbook/KviFile.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kBooks = 20;
constexpr int kScrapsPerBook = 50;
constexpr uintmax_t kScrapBytes = 20 * 1024;

struct ScrapbookSet {
    fs::path base;
    std::string root; // ends in "/"
    std::vector<KviScrapbook> books;
};

// A scrap of rectangles, about kScrapBytes long, saved at path.
void SaveSeedScrap(const std::string& path)
{
    plat::ComPtr<IFileComponent> doc;
    Check(SUCCEEDED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, doc.PutVoid())));
    std::vector<std::unique_ptr<CVlxObjectBase>> owned;
    VlxObjectList objects;
    auto lastError = std::make_shared<plat::com::LastError>();
    for (int count = 16;; count *= 2) {
        while (objects.size() < size_t(count)) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(doc->CreateObject(&object, kKindRect)) && object);
            plat::ComPtr<IRectStyle> style;
            object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
            const LONG at = LONG(objects.size()) * 50;
            const plat::Rect rect(at, at, at + 400, at + 300);
            style->SetRect(&rect);
            object->Core()->SetPosition(rect.left, rect.top, rect.right, rect.bottom);
            owned.emplace_back(object);
            objects.push_back(object);
        }
        auto scrap = plat::ComPtr<CMagpieObj>::Attach(new CMagpieObj("seed", doc.Get(), lastError));
        Check(scrap->TakeObjects(objects) && scrap->Save(path));
        if (fs::file_size(path) >= kScrapBytes) return;
    }
}

// A folder removed with everything in it when the program ends.
struct RemovedAtExit {
    fs::path folder;
    ~RemovedAtExit()
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

const ScrapbookSet& Set()
{
    static const ScrapbookSet set = [] {
        ScrapbookSet s;
        char pattern[] = "/tmp/bench_scrapbook.XXXXXX";
        Check(mkdtemp(pattern) != nullptr);
        s.base = pattern;
        static const RemovedAtExit cleanup{s.base};
        s.root = (s.base / "root").string() + "/";
        fs::create_directories(s.root);
        const std::string seed = (s.base / "seed.vls").string();
        SaveSeedScrap(seed);
        for (int b = 0; b < kBooks; ++b) {
            KviScrapbook& book = s.books.emplace_back(KviScrapbook{"book" + std::to_string(b), {}});
            fs::create_directories(s.root + book.name);
            for (int i = 0; i < kScrapsPerBook; ++i) {
                book.scraps.push_back("scrap" + std::to_string(i));
                fs::copy_file(seed, s.root + book.name + "/" + book.scraps.back() + ".vls");
            }
        }
        return s;
    }();
    return set;
}

plat::ComPtr<CMagpieCo> NewCollection()
{
    void* out = nullptr;
    Check(SUCCEEDED(plat::com::CreateObject<CMagpieCo>(CLSID_MagpieCo, IID_IMagpieCo, &out)));
    return plat::ComPtr<CMagpieCo>::Attach(static_cast<CMagpieCo*>(static_cast<IMagpieCo*>(out)));
}

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void Run(const std::string& command) { Check(std::system(command.c_str()) == 0); }

void ExportAndImport(const ScrapbookSet& set, const std::vector<KviScrapbook>& books)
{
    const std::string file = (set.base / "all.kvi").string();
    Check(WriteKviFile(set.root, books, file, KviProgress{}));
    const std::string target = (set.base / "imported").string() + "/";
    fs::remove_all(target);
    fs::create_directories(target);
    auto input = plat::FileStream::Open(file, plat::FileStream::Mode::Read);
    plat::com::LastError error;
    Check(ReadKviFile(*input, target, KviImportUi{}, error) && !error.IsSet());
}

void TarBaseline(const ScrapbookSet& set)
{
    const std::string tar = (set.base / "all.tar").string();
    const std::string target = (set.base / "untarred").string();
    fs::remove_all(target);
    fs::create_directories(target);
    Run("tar cf '" + tar + "' -C '" + set.root + "' .");
    Run("tar xf '" + tar + "' -C '" + target + "'");
}

// The resident set's high-water mark in KB (after ResetPeakResident, from then on).
long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_Init(benchmark::State& state)
{
    const ScrapbookSet& set = Set();
    auto collection = NewCollection();
    for (auto _ : state) Check(collection->Init(set.root) && collection->GetLibCount() == kBooks);
    state.SetItemsProcessed(state.iterations() * kBooks * kScrapsPerBook);
}

void BM_Thumbnails(benchmark::State& state)
{
    const ScrapbookSet& set = Set();
    auto collection = NewCollection();
    Check(collection->Init(set.root));
    QImage thumbnail(100, 100, QImage::Format_RGB32);
    const plat::Rect rect(0, 0, 100, 100);
    for (auto _ : state) {
        for (LONG b = 0; b < collection->GetLibCount(); ++b) {
            CMagpieLib* lib = collection->ScrapLib(b);
            for (size_t i = 0; i < lib->ScrapCount(); ++i) {
                thumbnail.fill(Qt::white);
                auto dc = plat::DeviceContext::ForImage(&thumbnail);
                Check(lib->Scrap(i)->DrawScrap(dc.get(), &rect) == S_OK);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kBooks * kScrapsPerBook);
}

void BM_ExportImport(benchmark::State& state)
{
    const ScrapbookSet& set = Set();
    double baselineSeconds = 0;
    double stepSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ExportAndImport(set, set.books);
        stepSeconds += Seconds(std::chrono::steady_clock::now() - start);
        state.PauseTiming();
        const auto baselineStart = std::chrono::steady_clock::now();
        TarBaseline(set);
        baselineSeconds += Seconds(std::chrono::steady_clock::now() - baselineStart);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = 1000 * baselineSeconds / iterations;
    state.counters["ratio"] = baselineSeconds > 0 ? stepSeconds / baselineSeconds : 0;
    state.SetBytesProcessed(state.iterations() * int64_t(kBooks * kScrapsPerBook * kScrapBytes));
}

void BM_ExportPeakMemory(benchmark::State& state)
{
    const ScrapbookSet& set = Set();
    const std::vector<KviScrapbook> books(set.books.begin(), set.books.begin() + state.range(0));
    const std::string file = (set.base / "peak.kvi").string();
    long growthKb = 0;
    for (auto _ : state) {
        ResetPeakResident();
        const long before = PeakResidentKb();
        Check(WriteKviFile(set.root, books, file, KviProgress{}));
        growthKb = std::max(growthKb, PeakResidentKb() - before);
    }
    state.counters["export_mb"] = double(fs::file_size(file)) / (1024 * 1024);
    state.counters["peak_growth_kb"] = double(growthKb);
}

} // namespace

BENCHMARK(BM_Init)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thumbnails)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPeakMemory)->Arg(kBooks / 2)->Arg(kBooks)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }

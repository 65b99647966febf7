// 1,000 templates of 50 KB in 10 groups: exporting all of them into one export file and
// importing it into an empty template folder. Target: export plus import within 2 times
// "tar cf" plus "tar xf" of the same folder, which BM_ExportImport runs after each of its
// own iterations (outside its timing) and reports as baseline_ms with ratio = its time /
// the baseline's (target: ratio <= 2). BM_ScanFolder reads template folders of growing
// size; its complexity must come out linear (oN).
//
// The root group is named from the resource library: build the default target first.
#include "bench/BenchCheck.h"
#include "common/CTempl.h"
#include "document/TemplateExchangeFile.h"
#include "platform/archive/ByteStream.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kGroups = 10;
constexpr int kTemplatesPerGroup = 100;
constexpr size_t kTemplateBytes = 50 * 1024;

fs::path MakeBase(const char* name)
{
    const fs::path base = fs::temp_directory_path() / name;
    fs::remove_all(base);
    fs::create_directories(base);
    return base;
}

// The template folder: 10 groups of 100 templates of 50 KB each.
const fs::path& Library()
{
    static const fs::path base = [] {
        const fs::path root = MakeBase("bench_templates");
        const std::string bytes(kTemplateBytes, 'T');
        for (int g = 0; g < kGroups; ++g) {
            const fs::path group = root / "library" / ("group" + std::to_string(g));
            fs::create_directories(group);
            for (int t = 0; t < kTemplatesPerGroup; ++t)
                std::ofstream(group / ("form" + std::to_string(t) + ".VLT"), std::ios::binary) << bytes;
        }
        return root;
    }();
    return base;
}

void Run(const std::string& command) { Check(std::system(command.c_str()) == 0); }

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ExportAndImport(const fs::path& base)
{
    const std::string folder = (base / "library").string();
    CTempl library;
    library.ScanFolder(folder);
    for (auto& group : library.Groups())
        for (auto& item : group->Items()) item->Record().selected = 1;
    const std::string file = (base / "all.vli").string();
    std::string error;
    Check(WriteTemplateExchangeFile(library, folder, file, TemplateProgress{}, error));

    const std::string target = (base / "imported").string();
    fs::remove_all(target);
    CTempl empty;
    empty.ScanFolder(target);
    auto input = plat::FileStream::Open(file, plat::FileStream::Mode::Read);
    Check(ReadTemplateExchangeFile(*input, target, empty, TemplateImportUi{}).end == TemplateImportResult::End::Done);
}

void TarBaseline(const fs::path& base)
{
    const std::string tar = (base / "all.tar").string();
    const std::string target = (base / "untarred").string();
    fs::remove_all(target);
    fs::create_directories(target);
    Run("tar cf '" + tar + "' -C '" + (base / "library").string() + "' .");
    Run("tar xf '" + tar + "' -C '" + target + "'");
}

void BM_ExportImport(benchmark::State& state)
{
    const fs::path& base = Library();
    double baselineSeconds = 0;
    double stepSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ExportAndImport(base);
        stepSeconds += Seconds(std::chrono::steady_clock::now() - start);
        state.PauseTiming();
        const auto baselineStart = std::chrono::steady_clock::now();
        TarBaseline(base);
        baselineSeconds += Seconds(std::chrono::steady_clock::now() - baselineStart);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = 1000 * baselineSeconds / iterations;
    state.counters["ratio"] = baselineSeconds > 0 ? stepSeconds / baselineSeconds : 0;
    state.SetBytesProcessed(state.iterations() * int64_t(kGroups * kTemplatesPerGroup * kTemplateBytes));
}

void BM_ScanFolder(benchmark::State& state)
{
    const fs::path folder = MakeBase("bench_templates_scan");
    const int64_t files = state.range(0);
    for (int64_t i = 0; i < files; ++i) {
        const fs::path group = folder / ("group" + std::to_string(i % 10));
        fs::create_directories(group);
        std::ofstream(group / ("form" + std::to_string(i) + ".vlt")).put('x');
    }
    for (auto _ : state) {
        CTempl library;
        library.ScanFolder(folder.string());
        benchmark::DoNotOptimize(library.Groups().size());
    }
    state.SetComplexityN(files);
}

} // namespace

BENCHMARK(BM_ExportImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanFolder)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

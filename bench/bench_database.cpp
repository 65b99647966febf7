// The internal database: filling, storing, loading and exporting many record sets, and
// filling one wide row (which must stay linear in its slot count).
#include "database/CVlxDB.h"
#include "database/DBExportEngine.h"
#include "database/DBStream.h"
#include "platform/archive/Archive.h"
#include "platform/core/DialogHook.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kRecordSets = 10000;
constexpr int kFields = 50;

TempDB MakeDatabase(int fields)
{
    TempDB db = MakeTempDB();
    db->Open(kDBStateClosed);
    for (int f = 0; f < fields; ++f) {
        DBColumn column;
        column.key1 = f + 1;
        column.name = "Field " + std::to_string(f);
        db->ColInfo().AddColumn(column);
    }
    db->Open(kDBStateOpen);
    return db;
}

void Fill(CVlxDB& db)
{
    std::string value;
    for (int s = 0; s < kRecordSets; ++s) {
        db.InsertRecordSet(-1);
        db.InsertRows(-1, 1);
        for (int f = 0; f < kFields; ++f) {
            value = "value " + std::to_string(s) + "/" + std::to_string(f);
            db.SetValueText(0, f, value.c_str());
        }
    }
}

std::vector<uint8_t> StoreStream(CVlxDB& db)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    DBStream::Store(db, ar);
    return stream.TakeBytes();
}

void BM_Fill10000RecordSetsOf50Fields(benchmark::State& state)
{
    for (auto _ : state) {
        TempDB db = MakeDatabase(kFields);
        Fill(*db);
        benchmark::DoNotOptimize(db->RecordSetCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecordSets * kFields);
}
BENCHMARK(BM_Fill10000RecordSetsOf50Fields)->Unit(benchmark::kMillisecond);

void BM_StoreStream(benchmark::State& state)
{
    TempDB db = MakeDatabase(kFields);
    Fill(*db);
    size_t bytes = 0;
    for (auto _ : state) bytes = StoreStream(*db).size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StoreStream)->Unit(benchmark::kMillisecond);

void BM_LoadStream(benchmark::State& state)
{
    TempDB source = MakeDatabase(kFields);
    Fill(*source);
    const std::vector<uint8_t> bytes = StoreStream(*source);
    for (auto _ : state) {
        TempDB db = MakeTempDB();
        db->Open(kDBStateOpen);
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        DBStream::Load(*db, ar);
        benchmark::DoNotOptimize(db->RecordSetCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadStream)->Unit(benchmark::kMillisecond);

void BM_ExportDelimitedText(benchmark::State& state)
{
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return int{plat::IDOK}; });
    TempDB db = MakeDatabase(kFields);
    Fill(*db);
    std::vector<DBColumn> columns(kFields);
    for (int f = 0; f < kFields; ++f) db->ColInfo().GetColumnByIndex(f, &columns[f]);
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("export.txt").toStdString();
    for (auto _ : state) {
        const HRESULT hr = DBExport::ToText(*db, path.c_str(), "export.txt", columns, "\"", "{Tab}", 0, kRecordSets);
        if (FAILED(hr)) state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecordSets);
}
BENCHMARK(BM_ExportDelimitedText)->Unit(benchmark::kMillisecond);

// One row with many slotCount filled in slot order: time per slot must not grow with the count.
void BM_FillWideRow(benchmark::State& state)
{
    const int slotCount = static_cast<int>(state.range(0));
    TempDB db = MakeDatabase(slotCount);
    for (auto _ : state) {
        CVlxDBRecord row = db->NewRow();
        for (int f = 0; f < slotCount; ++f) row.SetText(f, "a value of some length");
        benchmark::DoNotOptimize(row.PackedSize());
    }
    state.SetComplexityN(slotCount);
}
BENCHMARK(BM_FillWideRow)->RangeMultiplier(4)->Range(64, 16384)->Complexity(benchmark::oN);

} // namespace

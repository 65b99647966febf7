// The internal database: filling, storing, loading and exporting many record sets, and
// filling one wide row (which must stay linear in its slot count). Importing into and
// typing into 100,000 table rows write texts of varying length in no particular slot
// order; they report the heap the record set holds per row (row objects and offset tables
// included) beside the bytes a row stores.
#include "database/CVlxDB.h"
#include "database/DBExportEngine.h"
#include "database/DBStream.h"
#include "platform/archive/Archive.h"
#include "platform/core/DialogHook.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// Builds databases in two main shapes and times work on them: 10,000 record sets of one row and 50
// columns, and a single record set of 100,000 rows and 20 columns. The first is filled, stored,
// loaded and exported. The second is written in scattered column order, then edited key by key,
// with heap readings around it for the memory per row. Both builders add their columns before they
// open the database for rows, and the random texts start from fixed seeds.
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
            // The call names a row but no record set, so it relies on the set just inserted being
            // the current one; row 0 is its only row.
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
    // Only the last size is kept. The total below multiplies it by the number of passes, since
    // each pass stores the same database.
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
        // The target is given no columns here, so what it holds afterwards comes from the stream.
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
    // Answers OK to message boxes, so that a prompt cannot hold up the run waiting for a user.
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
        // A new row for each pass keeps the fill from turning into overwrites of the previous
        // pass's texts.
        CVlxDBRecord row = db->NewRow();
        for (int f = 0; f < slotCount; ++f) row.SetText(f, "a value of some length");
        benchmark::DoNotOptimize(row.PackedSize());
    }
    state.SetComplexityN(slotCount);
}
BENCHMARK(BM_FillWideRow)->RangeMultiplier(4)->Range(64, 16384)->Complexity(benchmark::oN);

constexpr int kTableRows = 100000;
constexpr int kTableFields = 20;

// A record set of kTableRows rows whose columns keep a value per row, as a table field's do.
TempDB MakeTable()
{
    TempDB db = MakeTempDB();
    db->Open(kDBStateClosed);
    for (int f = 0; f < kTableFields; ++f) {
        DBColumn column;
        column.key1 = f + 1;
        column.name = "Column " + std::to_string(f);
        db->ColInfo().AddColumn(column);
        db->ColInfo().SetMultiRow(f, 1);
    }
    db->Open(kDBStateOpen);
    db->InsertRecordSet(-1);
    db->InsertRows(-1, kTableRows);
    return db;
}

// Steps a linear congruential generator whose unsigned arithmetic wraps at 32 bits. The low 8 bits
// are dropped because they repeat in short cycles (the lowest one just alternates), which small
// remainders would show. From seed 1 the state becomes 1015568748 and the result 3967065.
uint32_t NextRandom(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Fills every row through links drawn in an order other than the slots', with texts of 0
// to 31 characters.
void ImportTable(CVlxDB& db)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    uint32_t seed = 1;
    std::string text;
    for (int r = 0; r < kTableRows; ++r) {
        for (int k = 0; k < kTableFields; ++k) {
            // The start is at most 19 and the length at most 31, so the piece ends within the 52
            // letters and is never cut short.
            text.assign(letters, NextRandom(seed) % 20, NextRandom(seed) % 32);
            // 7 and 20 share no factor, so the columns 3, 10, 17, 4, 11 and so on hit each of the
            // 20 once per row.
            db.SetValueText(r, (7 * k + 3) % kTableFields, text.c_str());
        }
    }
}

// In every row, types eight characters at the end of three fields, one write per key, and
// takes four back.
void TypeIntoTable(CVlxDB& db)
{
    uint32_t seed = 2;
    std::string text;
    for (int r = 0; r < kTableRows; ++r) {
        for (int k = 0; k < 3; ++k) {
            // A row's draws may pick the same column again; typing then goes on from the text left
            // there. A field holding "xy" grows to "xyabcdefgh" and ends as "xyabcd".
            const int column = static_cast<int>(NextRandom(seed) % kTableFields);
            db.GetValueText(r, column, &text);
            for (int c = 0; c < 8; ++c) {
                text.push_back(static_cast<char>('a' + c));
                db.SetValueText(r, column, text.c_str());
            }
            for (int c = 0; c < 4; ++c) {
                text.pop_back();
                db.SetValueText(r, column, text.c_str());
            }
        }
    }
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// heapBefore must be read before the table is made, and the table must still be alive here, or the
// difference does not measure it. Each pass overwrites the counters, so the last one is reported.
void ReportRowBytes(benchmark::State& state, CVlxDB& db, size_t heapBefore)
{
    int64_t stored = 0;
    for (const CVlxDBRecord& row : db.RecordSets()[0].rows) stored += row.PackedSize();
    state.counters["held_bytes_per_row"] = static_cast<double>(HeapInUse() - heapBefore) / kTableRows;
    state.counters["stored_bytes_per_row"] = static_cast<double>(stored) / kTableRows;
}

void BM_ImportTableRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const size_t heapBefore = HeapInUse();
        TempDB db = MakeTable();
        state.ResumeTiming();
        ImportTable(*db);
        state.PauseTiming();
        ReportRowBytes(state, *db, heapBefore);
        // Frees the table while the clock is stopped; left to the end of the scope, that work
        // would be timed.
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTableRows * kTableFields);
}
BENCHMARK(BM_ImportTableRows)->Unit(benchmark::kMillisecond);

void BM_TypeIntoTableRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const size_t heapBefore = HeapInUse();
        TempDB db = MakeTable();
        // The import is not timed here, but its memory is part of the heap reported below.
        ImportTable(*db);
        state.ResumeTiming();
        TypeIntoTable(*db);
        state.PauseTiming();
        ReportRowBytes(state, *db, heapBefore);
        db.reset();
        state.ResumeTiming();
    }
    // Each row gets 3 fields of 12 writes (8 typed, 4 taken back), so a pass counts 3,600,000
    // writes.
    state.SetItemsProcessed(state.iterations() * kTableRows * 3 * 12);
}
BENCHMARK(BM_TypeIntoTableRows)->Unit(benchmark::kMillisecond);

} // namespace

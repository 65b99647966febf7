// The RTF filter over whole documents: each page holds 40 text boxes with their own RTF,
// 10 rectangles and lines and a 2 x 2 table, and the file is written at the end. The time
// must grow linearly with the pages: 10x the pages within 12x the time (see the complexity
// line and the per-page counter of the two sizes).
#include "export/rtf/ExportRTF.h"
#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfObjectData.h"
#include "export/rtf/RtfObjectMerge.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

struct Data : richlet::RtfObjectData {
    std::map<int32_t, int32_t> longs;
    std::string rtf;
    int32_t Long(int32_t id) const override
    {
        const auto found = longs.find(id);
        return found == longs.end() ? 0 : found->second;
    }
    std::string String(int32_t) const override { return rtf; }
    int32_t IndexedLong(int32_t, int32_t) const override { return 0; }
};

Data Box(int32_t left, int32_t top, int32_t width, int32_t height, int colour)
{
    Data d;
    d.longs = {{richlet::kRectLeft, left},         {richlet::kRectTop, top},
               {richlet::kRectWidth, width},       {richlet::kRectHeight, height},
               {richlet::kRectBorderDraw, 15},     {richlet::kRectForegroundPattern, 16},
               {richlet::kRectBorderColor, colour}};
    d.rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New "
        "Roman;}}"
        "{\\colortbl ;\\red" +
        std::to_string(colour & 0xff) + "\\green0\\blue0;}\\uc1\\pard\\ql\\f0\\fs20 Field " + std::to_string(top) +
        "\\cf1\\f1 Gr\\'fc\\'dfe\\par}";
    return d;
}

void BM_ExportRtf(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const std::string path = dir.filePath("bench.rtf").toStdString();
    for (auto _ : state) {
        auto* filter = new richlet::ExportRTF;
        filter->SetFileName(path.c_str());
        LONG result = 0;
        filter->StartExportDoc(&result);
        for (int page = 1; page <= pages; ++page) {
            filter->SetCurrentPage(page);
            filter->SetPageWidth(10500);
            filter->SetPageHeight(14850);
            filter->StartExportPage(nullptr);
            for (int i = 0; i < 40; ++i) filter->WriteObject(Box(500, 300 + i * 300, 4000, 250, i % 4), 9);
            for (int i = 0; i < 10; ++i) filter->WriteObject(Box(5000, 300 + i * 1000, 2000, 800, i), i % 2 ? 1 : 3);
            filter->WriteObject(Box(5000, 11000, 4000, 2000, 0), 100);
            for (int c = 0; c < 4; ++c)
                filter->WriteObject(Box(5000 + (c % 2) * 2000, 11000 + (c / 2) * 1000, 2000, 1000, c), 101);
            filter->WriteObject(Box(5000, 11000, 4000, 2000, 0), 102);
            filter->WriteObject(Box(5000, 11000, 4000, 2000, 0), 12);
            filter->EndExportPage(nullptr);
        }
        filter->EndExportDoc(nullptr);
        filter->Release();
    }
    state.SetComplexityN(pages);
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExportRtf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One text whose font table lists n fonts, merged into the document's table: each font is
// looked up once, so the time must grow linearly with n (see the complexity line).
void BM_MergeManyFonts(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < count; ++i)
        rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 Face " + std::to_string(i) + ";}";
    rtf += "}\\f0 text\\par}";
    for (auto _ : state) {
        richlet::RtfDocumentTables tables;
        benchmark::DoNotOptimize(richlet::MergeObjectRtf(rtf, false, tables));
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MergeManyFonts)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

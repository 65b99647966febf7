// The HTML filter over whole forms: pages of 40 labels, 20 edit fields, 10 boxes and lines,
// 2 check boxes and one picture. The export should grow linearly: ten times the pages
// within twelve times the time (compare the per-page times of the two sizes).

#include "export/html/ExportHTML.h"
#include "export/tests/FakeExportData.h"
#include "platform/com/TaskMemory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Page p starts at p * 14850, so the pages follow each other down one long coordinate axis instead
// of each starting again at 0.
constexpr int32_t kPageHeight = 14850;

// The vectors hold their objects by value, so two PageObjects share nothing and one can be moved
// while the other keeps its positions.
struct PageObjects {
    std::vector<FakeExportData> labels, edits, boxes, checks;
    FakeExportData picture;
};

PageObjects MakePage()
{
    PageObjects page;
    for (int i = 0; i < 40; ++i) {
        FakeExportData label;
        // Tops run from 300 to 12000 in steps of 300, and a height of 250 leaves a gap of 50
        // between labels. The text mixes bold, a colour, two escaped characters and the signs &
        // and <, which HTML needs escaped, so the text conversion has real work to do.
        label.SetRect(500, 300 + i * 300, 4000, 250)
            .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2)
            .Set(DISPID_EOD_FONTSIZE, 10)
            .SetString(DISPID_EOD_TEXTRTFSTRING,
                       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl "
                       ";\\red0\\green0\\blue255;}"
                       "\\pard\\ql\\f0\\fs20 Label " +
                           std::to_string(i) + " \\b Gr\\'fc\\'dfe\\b0  & \\cf1 <value>\\par}");
        page.labels.push_back(label);
    }
    for (int i = 0; i < 20; ++i) {
        FakeExportData edit;
        edit.SetRect(5000, 300 + i * 600, 3000, 400)
            .Set(DISPID_EOD_RECTBORDERDRAW, 15)
            .Set(DISPID_EOD_RECTBORDERWIDTH, 18)
            .SetString(DISPID_EOD_OBJECTTITLE, "Field" + std::to_string(i))
            .SetString(DISPID_EOD_FONTNAME, "Arial")
            .Set(DISPID_EOD_FONTSIZE, 10);
        page.edits.push_back(edit);
    }
    for (int i = 0; i < 10; ++i) {
        FakeExportData box;
        // Odd boxes get border value 15 and even ones 8, so both settings alternate down the page.
        box.SetRect(8500, 300 + i * 1200, 1500, 1000)
            .Set(DISPID_EOD_RECTBORDERDRAW, i % 2 ? 15 : 8)
            .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0xEEEEEE)
            .Set(DISPID_EOD_SHADOWSTYLE, 2)
            .Set(DISPID_EOD_SHADOWOFFSET, 50);
        page.boxes.push_back(box);
    }
    for (int i = 0; i < 2; ++i) {
        FakeExportData check;
        // Only the second box has a text equal to its on value "1"; the first holds "0".
        check.SetRect(500, 13000 + i * 400, 254, 254)
            .Set(DISPID_EOD_CHECKBOXSIZE, 200)
            .SetString(DISPID_EOD_OBJECTTITLE, "Check" + std::to_string(i))
            .SetString(DISPID_EOD_CHECKBOXONVALUE, "1")
            .SetString(DISPID_EOD_TEXTSTRING, i ? "1" : "0");
        page.checks.push_back(check);
    }
    page.picture.SetRect(5000, 13000, 3810, 1905).Set(DISPID_EOD_IMAGEWIDTH, 3810).Set(DISPID_EOD_IMAGEHEIGHT, 1905);
    return page;
}

// Moves every object of the page down to page index p, as the caller does.
void PlaceOnPage(std::vector<FakeExportData>& objects, const std::vector<FakeExportData>& first, int p)
{
    // The top is read from the untouched first page, not from the object being moved, so offsets
    // do not add up: label 0 on page 2 gets 300 + 2 * 14850 = 30000, whatever page it was on
    // before. Both vectors need the same length and order, because one index serves both.
    for (size_t i = 0; i < objects.size(); ++i) {
        plat::Variant top;
        DispParams none;
        const_cast<FakeExportData&>(first[i]).Invoke(DISPID_EOD_RECTTOP, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none,
                                                     &top, nullptr, nullptr);
        objects[i].Set(DISPID_EOD_RECTTOP, top.AsI4() + p * kPageHeight);
    }
}

void ExportForm(ExportHTML* filter, PageObjects& page, const PageObjects& first, int pages)
{
    LONG result = 0;
    filter->StartExportDoc(&result);
    for (int p = 0; p < pages; ++p) {
        PlaceOnPage(page.labels, first.labels, p);
        PlaceOnPage(page.edits, first.edits, p);
        PlaceOnPage(page.boxes, first.boxes, p);
        PlaceOnPage(page.checks, first.checks, p);
        for (auto& o : page.labels) filter->ExportObject(&o, 9, 0);
        for (auto& o : page.edits) filter->ExportObject(&o, 10, 0);
        for (auto& o : page.boxes) filter->ExportObject(&o, 3, 0);
        for (auto& o : page.checks) filter->ExportObject(&o, 8, 0);
        // The file name comes back as a string that the caller has to free.
        char* path = nullptr;
        filter->GetImageFileName(&path);
        plat::TaskMemFree(path);
        filter->ExportObject(&page.picture, 11, 0);
    }
    filter->EndExportDoc(&result);
}

// The objects are built once outside the timed loop. Each iteration creates its own filter and
// writes to the same path.
void BM_ExportHtml(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/form.html";
    const PageObjects first = MakePage();
    PageObjects page = MakePage();
    for (auto _ : state) {
        ExportHTML* filter = new ExportHTML;
        filter->SetFileName(path.c_str());
        filter->SetProgramName("Vellumix");
        ExportForm(filter, page, first, pages);
        filter->Release();
    }
    // The page count is per iteration, and the library multiplies it by the iterations before
    // dividing by the time: 100 pages, 2 iterations and 1 second give 200 pages/s, and the
    // inverted counter below gives 0.005 s/page.
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["s/page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// Twelve times the time for ten times the pages means that s/page may rise by a factor of at most
// 1.2 between the two sizes.
BENCHMARK(BM_ExportHtml)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

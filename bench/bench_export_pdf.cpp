// The PDF filter over many pages, each with 40 text lines, 20 field frames, 10 boxes and
// lines, 2 check boxes and one 300 x 150 picture, against a plain QPdfWriter loop drawing
// the same content (the floor). Reported: pages per second, bytes per page and how far the
// resident memory grew while exporting (it should not grow with the page count).

#include "bench/QtBenchmarkMain.h"
#include "export/pdf/ExportPDF.h"
#include "export/tests/FakeExportData.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/com/TaskMemory.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One unit is 0.02 mm: 10500 * 0.02 = 210 mm and 14850 * 0.02 = 297 mm, an A4 page. The floor gets
// the same unit from its resolution of 1270 dots per inch, as 25.4 / 1270 = 0.02.
constexpr int kPageWidth = 10500;
constexpr int kPageHeight = 14850;

// Resident memory in kB, from /proc.
long ResidentKb()
{
    // Returns 0 when the file cannot be read or has no such entry, and the growth then shows as 0
    // as well.
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        // Drops the rest of a line whose first word is not the key, so that its values are not
        // read as keys.
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// A 300 x 150 24-bit bitmap file.
QByteArray PictureFile()
{
    QImage image(300, 150, QImage::Format_RGB888);
    // The channels wrap at 256, so column 299 has red 43. The varied pixels keep the picture from
    // being one flat colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// One page's content, in coordinates relative to the page. Nothing in it is moved between pages,
// so the same objects are exported again for each page.
struct PageObjects {
    std::vector<plat::ComPtr<FakeExportData>> texts, fields, boxes, lines, checks;
    plat::ComPtr<FakeExportData> picture;
    QByteArray pictureFile = PictureFile();

    static plat::ComPtr<FakeExportData> Make() { return plat::ComPtr<FakeExportData>::Attach(new FakeExportData); }

    PageObjects()
    {
        for (int i = 0; i < 40; ++i) {
            auto d = Make();
            // The step of 300 equals the height, so the text boxes touch without overlapping: the
            // first spans 600 to 900 and the next 900 to 1200.
            d->SetRect(600, 600 + i * 300, 9000, 300)
                .Set(DISPID_EOD_TEXTMARGINTOP, 60)
                .SetString(
                    DISPID_EOD_TEXTRTFSTRING,
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue128;}"
                    "\\f0\\fs20 Line " +
                        std::to_string(i) + " of the form \\b\\cf1 with a bold part\\b0\\f1  and more}");
            texts.push_back(d);
        }
        for (int i = 0; i < 20; ++i) {
            auto d = Make();
            // Two columns of ten rows: i % 2 picks the column and i / 2 the row. Field 5 lies at
            // left 600 + 4600 = 5200 and top 800 + 2 * 1200 = 3200.
            d->SetRect(600 + (i % 2) * 4600, 800 + (i / 2) * 1200, 4400, 400)
                .Set(DISPID_EOD_RECTBORDERDRAW, 15)
                .Set(DISPID_EOD_RECTBORDERWIDTH, 17)
                .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0xF0F0F0)
                .Set(DISPID_EOD_SHADOWSTYLE, 2)
                .Set(DISPID_EOD_SHADOWOFFSET, 34);
            fields.push_back(d);
        }
        for (int i = 0; i < 5; ++i) {
            auto box = Make();
            box->SetRect(600 + i * 1800, 13000, 1600, 800)
                .Set(DISPID_EOD_RECTBORDERDRAW, 15)
                .Set(DISPID_EOD_RECTROUNDED, 15)
                .Set(DISPID_EOD_RECTROUNDHEIGHT, 100)
                .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2);
            boxes.push_back(box);
            auto line = Make();
            // A height of 0 makes this a horizontal line. The five lines climb from 12800 to
            // 12400, above the boxes that start at 13000.
            line->SetRect(600, 12800 - i * 100, 9000, 0).Set(DISPID_EOD_RECTBORDERWIDTH, 34);
            lines.push_back(line);
        }
        for (int i = 0; i < 2; ++i) {
            auto d = Make();
            d->SetRect(600 + i * 1000, 14000, 500, 500)
                .Set(DISPID_EOD_CHECKBOXSIZE, 300)
                .Set(DISPID_EOD_CHECKBOXBACKGROUNDCOLOR, 0xFFFFFF)
                .SetString(DISPID_EOD_CHECKBOXONVALUE, "1")
                .SetString(DISPID_EOD_TEXTSTRING, i == 0 ? "1" : "0");
            checks.push_back(d);
        }
        picture = Make();
        // The frame of 3000 x 1500 has the 2:1 shape of the 300 x 150 pixel picture, so filling it
        // does not distort the image.
        picture->SetRect(6000, 13000, 3000, 1500)
            .Set(DISPID_EOD_IMAGESTYLE, 2)
            .Set(DISPID_EOD_IMAGEWIDTH, 3000)
            .Set(DISPID_EOD_IMAGEHEIGHT, 1500)
            .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -1)
            .Set(DISPID_EOD_RECTBORDERSTYLE, 5);
    }
};

// Built on the first call and then shared by both benchmarks. Both call it before they take their
// memory baseline, so building the objects counts neither as time nor as growth.
PageObjects& Objects()
{
    static PageObjects objects;
    return objects;
}

// Pages and bytes are totals over the iterations, and pages must not be 0. The peak starts at the
// baseline, so the growth is never negative; 51200 kB more gives 50 MB.
void Report(benchmark::State& state, int64_t pages, int64_t bytes, long baseKb, long peakKb)
{
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["bytes/page"] = static_cast<double>(bytes) / static_cast<double>(pages);
    state.counters["rss_growth_MB"] = static_cast<double>(peakKb - baseKb) / 1024.0;
}

void BM_ExportPdf(benchmark::State& state)
{
    PageObjects& o = Objects();
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const std::string path = folder.filePath("bench.pdf").toStdString();
    int64_t totalPages = 0;
    int64_t bytes = 0;
    const long baseKb = ResidentKb();
    long peakKb = baseKb;
    for (auto _ : state) {
        plat::ComPtr<IExportPDF> filter;
        plat::com::CreateObject<ExportPDF>(CLSID_ExportPDF, IID_IExportPDF, filter.PutVoid());
        LONG result = 0;
        filter->SetFileName(path.c_str());
        filter->SetProgramName("Vellumix");
        filter->StartExportDoc(&result);
        filter->SetPageHeight(kPageHeight);
        filter->SetPageWidth(kPageWidth);
        filter->SetTotalPages(pages);
        for (int page = 1; page <= pages; ++page) {
            filter->SetCurrentPage(page);
            filter->StartExportPage(&result);
            // The texts are exported last because they overlap the fields: text 1 spans 900 to
            // 1200 and field 0 spans 800 to 1200. The floor draws in the same order, text last.
            for (auto& d : o.fields) filter->ExportObject(d.Get(), 10, 0);
            for (auto& d : o.boxes) filter->ExportObject(d.Get(), 3, 0);
            for (auto& d : o.lines) filter->ExportObject(d.Get(), 1, 0);
            for (auto& d : o.checks) filter->ExportObject(d.Get(), 8, 0);
            char* picture = nullptr;
            filter->GetImageFileName(&picture);
            // The picture has to be on disk before its object is exported, so the file is written
            // and closed first; closing flushes what QFile still buffers. QFile keeps its own copy
            // of the name, so the string can be freed before the export. If the file cannot be
            // opened, the write is skipped and the page goes on.
            QFile file(QString::fromUtf8(picture));
            if (file.open(QIODevice::WriteOnly)) file.write(o.pictureFile);
            file.close();
            plat::TaskMemFree(picture);
            filter->ExportObject(o.picture.Get(), 11, 0);
            for (auto& d : o.texts) filter->ExportObject(d.Get(), 9, 6);
            filter->EndExportPage(&result);
            // Sampling once in 100 pages keeps the cost of reading the status file small inside
            // the timed loop. A run of fewer than 100 pages would report no growth.
            if (page % 100 == 0) peakKb = std::max(peakKb, ResidentKb());
        }
        filter->EndExportDoc(&result);
        totalPages += pages;
        // The size is read only after the document is ended, when the file is finished. Each
        // iteration writes the same path, so the sizes are added up here.
        bytes += QFile(QString::fromStdString(path)).size();
    }
    Report(state, totalPages, bytes, baseKb, peakKb);
}
// One iteration per size, since a single run is already long. Real time is measured so that
// waiting for the disk counts too.
BENCHMARK(BM_ExportPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The floor: QPdfWriter drawing the same content with QPainter.
void BM_QPdfWriterFloor(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QImage picture;
    // The picture is decoded once, before the loop, so the floor pays only for drawing it.
    picture.loadFromData(Objects().pictureFile, "BMP");
    QTemporaryDir folder;
    const QString path = folder.filePath("floor.pdf");
    int64_t totalPages = 0;
    int64_t bytes = 0;
    const long baseKb = ResidentKb();
    long peakKb = baseKb;
    const QFont arial("Arial", 10);
    const QFont bold("Arial", 10, QFont::Bold);
    for (auto _ : state) {
        QPdfWriter writer(path);
        // Page size and resolution are set before the painter begins, so that they already hold
        // for the first page.
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(1270);
        QPainter painter(&writer);
        for (int page = 1; page <= pages; ++page) {
            // The writer already starts on a first page, so a call for page 1 would leave a blank
            // one in front.
            if (page > 1) writer.newPage();
            for (int i = 0; i < 20; ++i) {
                const QRect r(600 + (i % 2) * 4600, 800 + (i / 2) * 1200, 4400, 400);
                // The shadow goes first, shifted by 34, so that the fill and the border cover all
                // but its right and bottom edges.
                painter.fillRect(r.translated(34, 34), Qt::black);
                painter.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
                painter.setPen(QPen(Qt::black, 17));
                painter.drawRect(r);
            }
            for (int i = 0; i < 5; ++i) {
                painter.drawRoundedRect(QRect(600 + i * 1800, 13000, 1600, 800), 100, 100);
                painter.setPen(QPen(Qt::black, 34));
                painter.drawLine(600, 12800 - i * 100, 9600, 12800 - i * 100);
            }
            for (int i = 0; i < 2; ++i) {
                // The 300 box is centred in the 500 square of the filter's object: (500 - 300) / 2
                // = 100 gives left 700 and top 14100.
                const QRect box(700 + i * 1000, 14100, 300, 300);
                painter.fillRect(box, Qt::white);
                painter.drawRect(box);
                if (i == 0) {
                    painter.drawLine(box.topLeft(), box.bottomRight());
                    painter.drawLine(box.topRight(), box.bottomLeft());
                }
            }
            painter.drawImage(QRect(6000, 13000, 3000, 1500), picture);
            for (int i = 0; i < 40; ++i) {
                painter.setFont(arial);
                painter.drawText(600, 900 + i * 300, QStringLiteral("Line %1 of the form ").arg(i));
                painter.setFont(bold);
                painter.drawText(3000, 900 + i * 300, QStringLiteral("with a bold part and more"));
            }
            if (page % 100 == 0) peakKb = std::max(peakKb, ResidentKb());
        }
        // Ending the painter completes the PDF, which the size read below depends on.
        painter.end();
        totalPages += pages;
        bytes += QFile(path).size();
    }
    Report(state, totalPages, bytes, baseKb, peakKb);
}
BENCHMARK(BM_QPdfWriterFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

// Drawing text and fonts needs a QGuiApplication; no widgets are used here.
int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }

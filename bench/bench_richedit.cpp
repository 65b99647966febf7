// The rich-text window's costs: drawing many short labels through hidden render-only
// windows (each text reloaded and laid out per drawing, as labels do) against plain
// QTextDocument drawing, and RTF streamed through the control at growing sizes (with the
// unrtf converter on the same files for scale).
#include "bench/GlobalBlock.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/UnrtfBaseline.h"
#include "common/RichTextStream.h"
#include "common/RichTextWnd.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TwipsLayout.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kLabels = 500;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 40;

struct Run {
    std::string text;
    int halfPoints;
    bool bold;
    bool italic;
    int colour; // index into the colour table: 0 black, 1 red, 2 blue
};

// Label i: three or four runs of mixed size, weight, slant and colour.
std::vector<Run> LabelRuns(int i)
{
    std::vector<Run> runs{{"Label " + std::to_string(i) + ": ", 20, false, false, 0},
                          {"bold part", 20 + 2 * (i % 5), true, false, 1},
                          {" then italic", 18, false, true, 2}};
    if (i % 2) runs.push_back({" and a longer plain tail", 16, false, false, 0});
    return runs;
}

std::string LabelRtf(const std::vector<Run>& runs)
{
    std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
        "\\red0\\green0\\blue255;}\\pard\\f0";
    for (const Run& run : runs) {
        rtf += "\\fs" + std::to_string(run.halfPoints) + (run.bold ? "\\b" : "\\b0") + (run.italic ? "\\i" : "\\i0") +
               "\\cf" + std::to_string(run.colour + 1) + " " + run.text;
    }
    return rtf + "\\par}";
}

class HostWindow : public plat::Window {
public:
    HostWindow() { Create("bench", plat::WS_OVERLAPPED, plat::Rect(0, 0, 400, 300), nullptr); }
};

void BM_DrawLabelsThroughRichTextWnd(benchmark::State& state)
{
    HostWindow host;
    std::vector<plat::HGLOBAL> blocks;
    for (int i = 0; i < kLabels; ++i) blocks.push_back(BlockOf(LabelRtf(LabelRuns(i))));
    QImage image(5 * kCellWidth, 20 * kCellHeight, QImage::Format_RGB32);
    CRichTextWnd renderer;
    // Labels keep their RTF: their renderers are not in plain-text mode.
    renderer.SetPlainTextMode(false);
    for (auto _ : state) {
        image.fill(Qt::white);
        auto dc = plat::DeviceContext::ForImage(&image);
        for (int i = 0; i < kLabels; ++i) {
            const int x = (i % 5) * kCellWidth;
            const int y = (i / 5 % 20) * kCellHeight;
            // As a label does: no RTF at creation, the block comes with the drawing.
            RichTextCreateInfo info;
            info.rect = plat::Rect(0, 0, kCellWidth, kCellHeight);
            info.parent = host.GetSafeHwnd();
            info.renderOnly = 1;
            info.lineSpacing = 0xFFFFFFFF;
            renderer.CreateFromRtf(info);
            renderer.Draw(dc.get(), x, y, x + kCellWidth, y + kCellHeight, blocks[static_cast<size_t>(i)], 1, 1, 0, -1);
            renderer.DestroyWindow();
        }
    }
    for (plat::HGLOBAL block : blocks) plat::GlobalFree(block);
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_DrawLabelsThroughRichTextWnd)->Unit(benchmark::kMillisecond);

void BM_DrawLabelsThroughQTextDocument(benchmark::State& state)
{
    std::vector<std::vector<Run>> labels;
    for (int i = 0; i < kLabels; ++i) labels.push_back(LabelRuns(i));
    const QColor colours[] = {Qt::black, Qt::red, Qt::blue};
    QImage image(5 * kCellWidth, 20 * kCellHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int i = 0; i < kLabels; ++i) {
            QTextDocument document;
            document.setDocumentMargin(0);
            QTextCursor cursor(&document);
            for (const Run& run : labels[static_cast<size_t>(i)]) {
                QTextCharFormat format;
                format.setFontFamilies({QStringLiteral("Arial")});
                format.setFontPointSize(run.halfPoints / 2.0);
                format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
                format.setFontItalic(run.italic);
                format.setForeground(colours[run.colour]);
                cursor.insertText(QString::fromStdString(run.text), format);
            }
            document.setTextWidth(kCellWidth);
            painter.save();
            painter.translate((i % 5) * kCellWidth, (i / 5 % 20) * kCellHeight);
            document.drawContents(&painter, QRectF(0, 0, kCellWidth, kCellHeight));
            painter.restore();
        }
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_DrawLabelsThroughQTextDocument)->Unit(benchmark::kMillisecond);

// Reading alone: each label's RTF into a twips-laid-out document of the label's width, as
// the label's renderer does before it draws (undo off, the layout pass that ends the edit
// included).
void BM_ReadLabelRtf(benchmark::State& state)
{
    std::vector<std::string> labels;
    for (int i = 0; i < kLabels; ++i) labels.push_back(LabelRtf(LabelRuns(i)));
    QTextDocument document;
    plat::UseTwipsLayout(&document);
    plat::SetLayoutWidth(&document, kCellWidth * plat::kTwipsPerInch / 96.0);
    document.setUndoRedoEnabled(false);
    for (auto _ : state) {
        for (const std::string& rtf : labels) benchmark::DoNotOptimize(plat::ReadRtf(rtf, &document));
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_ReadLabelRtf)->Unit(benchmark::kMillisecond);

// An RTF document of at least size bytes: paragraphs of mixed runs.
std::string DocumentRtf(size_t size)
{
    std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}\n";
    for (int paragraph = 0; rtf.size() < size; ++paragraph) {
        rtf += "\\pard\\f0\\fs20 Paragraph " + std::to_string(paragraph) +
               " has some plain words, \\b bold words\\b0 , \\i slanted ones\\i0 , \\f1\\fs24 another face\\f0\\fs20 "
               "and \\cf1 a red stretch\\cf0  before it ends.\\par\n";
    }
    return rtf + "}";
}

void StreamSizes(benchmark::internal::Benchmark* bench)
{
    for (int kb : {100, 250, 500, 1000, 2000}) bench->Arg(kb * 1024);
}

void BM_StreamIn(benchmark::State& state)
{
    CRichTextCtrl control;
    control.Create(false, false, 1, plat::Rect(0, 0, 600, 400), plat::GetDesktopWindow(), 1);
    plat::HGLOBAL block = BlockOf(DocumentRtf(static_cast<size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(StreamInBlock(control, block));
    plat::GlobalFree(block);
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StreamIn)->Apply(StreamSizes)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_StreamOut(benchmark::State& state)
{
    CRichTextCtrl control;
    control.Create(false, false, 1, plat::Rect(0, 0, 600, 400), plat::GetDesktopWindow(), 1);
    plat::HGLOBAL block = BlockOf(DocumentRtf(static_cast<size_t>(state.range(0))));
    StreamInBlock(control, block);
    plat::GlobalFree(block);
    for (auto _ : state) plat::GlobalFree(StreamOutBlock(control));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StreamOut)->Apply(StreamSizes)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// unrtf --text on the same document, as a child process (wall time).
void BM_UnrtfText(benchmark::State& state)
{
    RunUnrtfText(state, DocumentRtf(static_cast<size_t>(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnrtfText)->Apply(StreamSizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);

// RTF of nothing but paragraph marks, 128 KB to 1 MB: each paragraph costs the same, so the
// time must grow linearly with the size (see the complexity line).
void BM_ReadParagraphMarks(benchmark::State& state)
{
    std::string rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < static_cast<size_t>(state.range(0)) * 1024) rtf += "\\par";
    rtf += "}";
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(plat::ReadRtf(rtf, &document));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadParagraphMarks)
    ->RangeMultiplier(2)
    ->Range(128, 1024)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }

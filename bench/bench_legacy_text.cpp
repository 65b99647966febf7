// Layout of the paragraph model: models of growing length broken into lines at a fixed
// width, and typing at the end of a long paragraph (measured and broken again per
// keystroke, as the editing window does), each against QTextLayout breaking the same
// text in the same font at the same width anywhere.
#include "bench/QtBenchmarkMain.h"
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModelLayout.h"

#include <QApplication>
#include <QFont>
#include <QTextLayout>
#include <QTextOption>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// Pairs each layout task of the paragraph model with the same task in QTextLayout. SampleText
// feeds both sides; Model wraps it for textmodel, while QtArial10 and QtLayout set up and break
// the Qt version. Because the Qt font is sized in the model's length units, kWidth serves both
// sides without conversion. One pair lays out whole texts of three sizes and fits the times to a
// linear cost; the other repeats a single keystroke on a paragraph of about kTypingLength
// characters.
constexpr int32_t kWidth = 10000; // length units, about 7.9 inches
constexpr int kTypingLength = 10000;

std::string SampleText(int length)
{
    static const std::string kSentence = "The quick brown fox jumps over the lazy dog, then naps. ";
    std::string text;
    while (static_cast<int>(text.size()) < length) text += kSentence;
    // The loop overshoots to whole sentences of 56 characters, so the text is cut back: for 1000
    // it reaches 1008 first. The sentence is ASCII, so a cut cannot split a character and bytes
    // equal characters.
    text.resize(static_cast<size_t>(length));
    return text;
}

RunFormat Arial10()
{
    RunFormat format;
    std::strcpy(format.face, "Arial");
    format.points = 10;
    return format;
}

// One paragraph of the text in Arial 10, left aligned, multi-line at kWidth.
struct Model {
    explicit Model(const std::string& text)
    {
        paragraph = textmodel::NewParagraph();
        paragraph->text = text;
        // The single run must cover the text to its last byte; the typing benchmark keeps this up
        // by moving end with each change of length.
        paragraph->firstRun->end = static_cast<int32_t>(text.size());
        paragraph->firstRun->format = Arial10();
        settings.multiLine = 1;
        settings.characterFormatting = 1;
        settings.horizontalAlignment = 1;
        settings.verticalAlignment = 1;
        settings.defaultFormat = Arial10();
        settings.frame = {0, 0, kWidth, 100000};
    }
    ~Model() { CZeltEdit::FreeModel(&paragraph); }

    TextParagraph* paragraph = nullptr;
    TextLayoutSettings settings;
};

// The same font in the same units: 10 points are 176 length units.
QFont QtArial10()
{
    // Liberation Sans has the same character widths as Arial, so it can stand in for it.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(textmodel::PointsToUnits(10));
    font.setKerning(false);
    // Hinting could round glyph widths to whole pixels, and kerning would shift them by pair; with
    // both off, the widths are the font's plain scaled ones.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int QtLayout(QTextLayout& layout)
{
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line ends and so where the next createLine starts, so it
        // has to be set before the loop advances. An invalid line means the text is used up.
        line.setLineWidth(kWidth);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Shared by both layout benchmarks so that their results can be compared size by size.
void LayoutSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {1000, 10000, 100000}) b->Arg(n);
}

void BM_LayoutModel(benchmark::State& state)
{
    Model model(SampleText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        textmodel::LayoutModel(model.paragraph, model.settings);
        benchmark::DoNotOptimize(model.paragraph->laidOutWidth);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutModel)->Apply(LayoutSizes)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_QTextLayout(benchmark::State& state)
{
    const QString text = QString::fromStdString(SampleText(static_cast<int>(state.range(0))));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    for (auto _ : state) {
        // A new layout for each pass makes Qt shape the text again instead of reusing earlier
        // work. The conversion to QString stays outside the timing.
        QTextLayout layout(text, QtArial10());
        layout.setTextOption(option);
        benchmark::DoNotOptimize(QtLayout(layout));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QTextLayout)->Apply(LayoutSizes)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_TypeAtEndOfParagraph(benchmark::State& state)
{
    Model model(SampleText(kTypingLength));
    textmodel::LayoutModel(model.paragraph, model.settings);
    TextParagraph& paragraph = *model.paragraph;
    for (auto _ : state) {
        paragraph.text += 'x';
        ++paragraph.firstRun->end;
        // Measuring comes before breaking, and covers every run although only the last character
        // is new, so a keystroke costs in proportion to the whole paragraph.
        for (TextRun* run = paragraph.firstRun; run; run = run->next)
            textmodel::MeasureRun(paragraph, *run, model.settings);
        textmodel::LayoutParagraph(paragraph, model.settings);
        benchmark::DoNotOptimize(paragraph.laidOutWidth);
        // Keeps the length near kTypingLength however many passes run: at 11,001 characters the
        // text drops back to 10,000. The next pass measures again, so nothing is laid out here.
        if (paragraph.text.size() > kTypingLength + 1000) {
            paragraph.text.resize(kTypingLength);
            paragraph.firstRun->end = kTypingLength;
        }
    }
}
BENCHMARK(BM_TypeAtEndOfParagraph)->Unit(benchmark::kMicrosecond);

void BM_QTextLayoutTypeAtEnd(benchmark::State& state)
{
    QString text = QString::fromStdString(SampleText(kTypingLength));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    QTextLayout layout(text, QtArial10());
    layout.setTextOption(option);
    for (auto _ : state) {
        text += QLatin1Char('x');
        // Setting the text drops the earlier layout, so this side too starts over at each
        // keystroke. Its text is cut back at the same length as the model's.
        layout.setText(text);
        benchmark::DoNotOptimize(QtLayout(layout));
        if (text.size() > kTypingLength + 1000) text.truncate(kTypingLength);
    }
}
BENCHMARK(BM_QTextLayoutTypeAtEnd)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }

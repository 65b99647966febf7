// Shaping one right-to-left line of 100, 1,600 and 6,400 Arabic characters for the PDF
// writer (glyphs, places and the characters each glyph shows), against Qt laying out the
// same line and handing out its glyphs once (the reference, run after each timed step; each
// benchmark reports ratio = shaping time / layout time). The line is Arabic alone, or has a
// number after every third word, so that its direction changes every few words. Goal:
// linear in the characters, as Qt's layout is: the ratio at 6,400 characters at most 1.5
// times the ratio at 100.

#include "bench/BaselineRatio.h"
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "export/pdf/PdfInstalledFont.h"
#include "export/pdf/PdfShapedLine.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Words of two to six letters, with a lam-alef ligature now and then, separated by spaces;
// with numbers, one follows every third word.
QString ArabicText(int characters, bool numbers)
{
    static const QString kWords[] = {
        QStringLiteral("محمد"),    QStringLiteral("سلام"),  QStringLiteral("مرحبا"),
        QStringLiteral("بالعالم"), QStringLiteral("عليكم"), QStringLiteral("في"),
    };
    QString text;
    for (size_t i = 0; text.size() < characters; ++i) {
        text += kWords[i % std::size(kWords)] + QLatin1Char(' ');
        if (numbers && i % 3 == 2) text += QString::number(i % 1000) + QLatin1Char(' ');
    }
    text.truncate(characters);
    return text;
}

// Qt's own work for the line: lay it out and hand out all its glyphs.
qsizetype LayOut(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : line.glyphRuns()) glyphs += run.glyphIndexes().size();
    return glyphs;
}

size_t Shape(const std::string& utf8)
{
    const pdf::ShapedLine line = pdf::ShapeLine({{"Arial", false, false, 10, utf8}}, true);
    size_t glyphs = 0;
    for (const pdf::ShapedPiece& piece : line.pieces) glyphs += piece.glyphs.size();
    return glyphs;
}

void ShapeLine(benchmark::State& state, bool numbers)
{
    const int characters = static_cast<int>(state.range(0));
    const QString text = ArabicText(characters, numbers);
    const std::string utf8 = text.toStdString();
    QFont font = pdf::ResolveInstalledFont("Arial", false, false).font;
    font.setPixelSize(640);
    // Both sides must do the whole line's work: every letter gets a glyph (lam-alef shares one).
    Check(Shape(utf8) > static_cast<size_t>(characters) / 2);
    Check(LayOut(text, font) > characters / 2);
    MeasureAgainstBaseline(
        state, characters, NoPreparation, [&] { benchmark::DoNotOptimize(Shape(utf8)); },
        [&] { benchmark::DoNotOptimize(LayOut(text, font)); });
}

void BM_ShapeArabicLine(benchmark::State& state) { ShapeLine(state, false); }
void BM_ShapeMixedLine(benchmark::State& state) { ShapeLine(state, true); }

} // namespace

BENCHMARK(BM_ShapeArabicLine)->Arg(100)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShapeMixedLine)->Arg(100)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }

// The correction of a printed PDF file's character maps, the step that ends every print job
// to a file, on files QPdfWriter wrote with a few lines a page in three fonts. The reference,
// run beside it in each iteration (outside its timing), reads the same file once with
// QFile::readAll: the least a step that looks at the whole file can do.
//
// Cases: pages (1,000 and 10,000) and cjk: 0 for Latin and Cyrillic text only (no map needs
// correcting: the common job), 1 with ideographs whose glyphs Kangxi radicals share (their
// maps are corrected; the file is put back before each iteration, outside the timing).
//
// Reported: ratio (step time / reference time) and baseline_ms.
#include "bench/BaselineRatio.h"
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "platform/print/PrintedPdfText.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

// A printed file of pages pages, written once a program run.
QString PrintedFile(int pages, bool cjk)
{
    static QTemporaryDir folder;
    static std::map<std::pair<int, bool>, QString> written;
    const auto key = std::make_pair(pages, cjk);
    if (const auto found = written.find(key); found != written.end()) return found->second;
    Check(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("printed-%1-%2.pdf").arg(pages).arg(cjk ? 1 : 0));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    QPainter painter(&writer);
    const QFont fonts[] = {QFont(QStringLiteral("DejaVu Sans"), 10), QFont(QStringLiteral("DejaVu Serif"), 12),
                           QFont(cjk ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("DejaVu Sans Mono"), 10)};
    for (int page = 0; page < pages; ++page) {
        if (page > 0) Check(writer.newPage());
        for (int line = 0; line < 6; ++line) {
            painter.setFont(fonts[line % 3]);
            const QString text = line % 3 == 2 && cjk ? QStringLiteral("文字 日本語 %1 母").arg(page)
                                                      : QStringLiteral("Record %1 Grüße Привет").arg(page);
            painter.drawText(300, 300 + line * 400, text);
        }
    }
    Check(painter.end());
    written.emplace(key, path);
    return path;
}

void BM_CorrectPrintedText(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const bool cjk = state.range(1) != 0;
    if (cjk && !QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
        state.SkipWithError("the Noto CJK font is not installed");
        return;
    }
    const QString original = PrintedFile(pages, cjk);
    const QString path = original + QStringLiteral(".job.pdf");
    const auto putBack = [&] {
        QFile::remove(path);
        Check(QFile::copy(original, path));
    };
    putBack();
    qint64 bytes = 0;
    MeasureAgainstBaseline(
        state, pages, cjk ? std::function<void()>(putBack) : std::function<void()>(NoPreparation),
        [&] { Check(plat::CorrectPrintedText(path.toStdString())); },
        [&] {
            QFile file(path);
            Check(file.open(QIODevice::ReadOnly));
            bytes = file.readAll().size();
        });
    state.counters["file_mb"] = static_cast<double>(bytes) / (1024 * 1024);
}

BENCHMARK(BM_CorrectPrintedText)
    ->ArgNames({"pages", "cjk"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }

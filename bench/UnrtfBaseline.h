#pragma once
// The outside baseline of the RTF benchmarks: `unrtf --text` over the same document, run as a
// child process and timed by wall clock (register with UseRealTime).

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

inline void RunUnrtfText(benchmark::State& state, const std::string& rtf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.rtf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf.data(), static_cast<qint64>(rtf.size())) < 0) {
        state.SkipWithError("cannot write the document");
        return;
    }
    file.close();
    for (auto _ : state) {
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
        if (!unrtf.waitForFinished(120000)) {
            state.SkipWithError("unrtf did not run");
            return;
        }
        benchmark::DoNotOptimize(unrtf.readAllStandardOutput().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rtf.size()));
}

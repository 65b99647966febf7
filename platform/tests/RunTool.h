#pragma once
// Runs the outside checkers the tests compare outputs with (qpdf, pdftotext, pdfinfo,
// pdftoppm, pandoc, a Python HTML parser...) and waits for them.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace vlxtest {

struct ToolRun {
    int exitCode = -1; // -1 when the tool did not finish in time or crashed
    std::string out;
    std::string err;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    // Part of an output read from a tool still running would look like a wrong file.
    if (!process.waitForFinished(timeoutMs)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// The tool's standard output alone; exitCode, when given, gets its exit code as above.
inline QByteArray ToolOutput(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    const ToolRun run = RunTool(program, arguments);
    if (exitCode) *exitCode = run.exitCode;
    return QByteArray::fromStdString(run.out);
}

} // namespace vlxtest

#pragma once
// Runs the outside checkers the tests compare outputs with (qpdf, pdftotext, pdfinfo,
// pdftoppm, pandoc, LibreOffice, a Python HTML parser...) and waits for them.

#include <QByteArray>
#include <QFileInfo>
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

// Converts a file with LibreOffice (soffice, its program) into format ("pdf", "fodt"...)
// beside it, under a user profile of its own in the file's folder, so that no user's
// settings take part and nothing is written outside the test's folder.
inline ToolRun ConvertWithLibreOffice(const QString& soffice, const std::string& file, const QString& format)
{
    const QString folder = QFileInfo(QString::fromStdString(file)).absolutePath();
    return RunTool(soffice,
                   {"-env:UserInstallation=file://" + folder + "/profile", "--headless", "--convert-to", format,
                    "--outdir", folder, QString::fromStdString(file)},
                   180000);
}

// The tool's standard output alone; exitCode, when given, gets its exit code as above.
inline QByteArray ToolOutput(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    const ToolRun run = RunTool(program, arguments);
    if (exitCode) *exitCode = run.exitCode;
    return QByteArray::fromStdString(run.out);
}

} // namespace vlxtest

// The designer on the user's desktop: its entry, file types and icon are registered for the
// user unless "FillerShell" says otherwise, and the desktop's own tools accept them.
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// No test of this program registers it with the desktop of the user who runs the tests.
class PrivateDesktopFolder : public ::testing::Environment {
public:
    void SetUp() override { setenv("XDG_DATA_HOME", vlxtest::MakeTempDir().c_str(), 1); }
};
[[maybe_unused]] ::testing::Environment* const privateDesktopFolder =
    ::testing::AddGlobalTestEnvironment(new PrivateDesktopFolder);

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs one of the desktop's tools; exit code -1 when it is not installed.
ToolRun RunDesktopTool(const QString& tool, const QStringList& arguments, const QProcessEnvironment& environment)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return {-1, tool.toStdString() + " is not installed (scripts/setup.sh installs it)"};
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForFinished(30000)) return {-1, tool.toStdString() + " did not finish"};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll()).trimmed().toStdString()};
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesignerShellTypes, RegisteredForTheUserUnlessFillerShellIsSet)
{
    vlxtest::IsolateUserSettings();
    for (const bool fillerShell : {true, false}) {
        SCOPED_TRACE(fillerShell);
        const QString data = QString::fromStdString(vlxtest::MakeTempDir());
        setenv("XDG_DATA_HOME", data.toLocal8Bit().constData(), 1);
        if (fillerShell)
            plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc")->SetDword("FillerShell", 1);
        else plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc")->DeleteValue("FillerShell");
        CVellumixApp app;
        ASSERT_TRUE(app.InitInstance());
        const QString entry = data + QStringLiteral("/applications/vellumix.desktop");
        const QString types = data + QStringLiteral("/mime/packages/vellumix.xml");
        const QString icon = data + QStringLiteral("/icons/hicolor/32x32/apps/vellumix.png");
        if (fillerShell) {
            EXPECT_FALSE(QFile::exists(entry));
            EXPECT_FALSE(QFile::exists(types));
            app.ExitInstance();
            continue;
        }
        // The entry starts this very program with the files it is given.
        EXPECT_TRUE(ReadText(entry).contains(QStringLiteral("\nExec=") + QCoreApplication::applicationFilePath() +
                                             QStringLiteral(" %F\n")));
        // Its print action prints them on the default printer.
        EXPECT_TRUE(ReadText(entry).contains(QStringLiteral("\nExec=") + QCoreApplication::applicationFilePath() +
                                             QStringLiteral(" --print %F\n")));
        EXPECT_TRUE(ReadText(types).contains(QStringLiteral("*.vlt")));
        EXPECT_EQ(QImage(icon).size(), QSize(32, 32));

        // The desktop's checkers: the entry is valid, and a saved form is known as a form.
        const QProcessEnvironment environment = [&] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("XDG_DATA_HOME"), data);
            e.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
            return e;
        }();
        for (const QString& file : {entry, QStringLiteral(VLX_DESKTOP_ENTRY)}) {
            const ToolRun valid = RunDesktopTool(QStringLiteral("desktop-file-validate"), {file}, environment);
            EXPECT_EQ(valid.exitCode, 0) << valid.output;
            EXPECT_EQ(valid.output, "");
        }
        const std::string form = vlxtest::MakeTempDir() + "/Form 1.vlx";
        {
            CVellumixDoc doc;
            ASSERT_TRUE(doc.OnSaveDocument(form));
        }
        for (const auto& [file, type] :
             {std::pair{form, "application/x-vellumix-form"},
              std::pair{vlxtest::MakeTempDir() + "/a.vlt", "application/x-vellumix-template"}}) {
            if (!QFile::exists(QString::fromStdString(file)))
                QFile::copy(QString::fromStdString(form), QString::fromStdString(file));
            const ToolRun query = RunDesktopTool(
                QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("filetype"), QString::fromStdString(file)}, environment);
            EXPECT_EQ(query.output, type);
        }
        app.ExitInstance();
    }
}

} // namespace

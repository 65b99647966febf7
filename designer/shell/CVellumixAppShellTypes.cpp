// Registering the designer with the user's desktop: its desktop entry, the form and template
// file types and its icon, in the user's data folder (XDG_DATA_HOME, else ~/.local/share).
#include "designer/shell/CVellumixApp.h"
#include "platform/registry/Registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr const char* kMakerKey = "SOFTWARE\\Karvatek Inc";
// A refresh of the desktop's caches may take this long before the designer goes on.
constexpr int kRefreshTimeoutMs = 5000;

QByteArray ShellResource(const QString& name)
{
    QFile file(QStringLiteral(":/desktop/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes to path unless it holds them already; true when the file changed.
bool WriteIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The program's path as an Exec argument: quoted, with the characters the entry format
// reserves escaped, when it holds anything but plain path characters.
QByteArray ExecArgument(const QString& program)
{
    static const QString plain = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._+-");
    QString argument = program;
    if (std::any_of(argument.begin(), argument.end(), [](QChar c) { return !plain.contains(c); })) {
        QString escaped;
        for (QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                escaped += QLatin1Char('\\');
            escaped += c;
        }
        // The entry's own string escape doubles every backslash once more.
        argument = QLatin1Char('"') + escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")) + QLatin1Char('"');
    }
    return argument.replace(QLatin1Char('%'), QStringLiteral("%%")).toUtf8();
}

void RefreshCache(const char* tool, const QString& folder)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (path.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, {folder});
    if (!process.waitForFinished(kRefreshTimeoutMs)) process.kill();
}

} // namespace

void CVellumixApp::RegisterShellFileTypes()
{
    if (const auto maker = plat::RegistryKey::Open(plat::Hive::CurrentUser, kMakerKey);
        maker && maker->HasValue("FillerShell"))
        return;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return;

    QByteArray entry = ShellResource(QStringLiteral("vellumix.desktop"));
    entry.replace("Exec=vellumix ", "Exec=" + ExecArgument(QCoreApplication::applicationFilePath()) + ' ');
    const QString applications = data + QStringLiteral("/applications");
    if (WriteIfChanged(applications + QStringLiteral("/vellumix.desktop"), entry))
        RefreshCache("update-desktop-database", applications);

    const QString mime = data + QStringLiteral("/mime");
    if (WriteIfChanged(mime + QStringLiteral("/packages/vellumix.xml"),
                       ShellResource(QStringLiteral("vellumix-mime.xml"))))
        RefreshCache("update-mime-database", mime);

    const QPixmap icon = m_panelry.Picture(PANELRY_ICON, 100);
    if (icon.isNull()) return;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
    }
    WriteIfChanged(data + QStringLiteral("/icons/hicolor/%1x%1/apps/vellumix.png").arg(icon.width()), png);
}

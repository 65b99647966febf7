/*
 * Stores registry-style keys and values in INI files through QSettings, with each key as a group
 * and each value as an entry in its key's group. Names are percent-escaped on the way in, so that
 * a separator inside a name can't split it, and decoded on the way out. WithHive opens the file
 * under its locks and passes the settings to a callback. There, ResolveKey turns a backslash path
 * into the stored group, which ResolveValue then takes to find an entry.
 */
#include "platform/registry/HiveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <mutex>

namespace plat::registry {
namespace {

// Serialises this process's hive access; the lock file serialises processes. Recursive
// because a caller's callback may read a hive again.
std::recursive_mutex& HiveMutex()
{
    static std::recursive_mutex m;
    return m;
}

constexpr char kValuePrefix = '@';
// Stored string values carry their type in front, as "sz:text".
const QString kStringType = QStringLiteral("sz:");

// A leading '@' or '.' is escaped in key names only, which keeps them apart from value entries and
// the key marker: key "@a/b" becomes "%40a%2Fb", value "a/b" becomes "@a%2Fb".
QString Escape(const std::string& name, bool valueName)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(name.size()) + (valueName ? 1 : 0));
    if (valueName) out.append(kValuePrefix);
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool reserved =
            c == '%' || c == '/' || c == '\\' || (!valueName && i == 0 && (c == kValuePrefix || c == '.'));
        if (reserved) {
            static const char hex[] = "0123456789ABCDEF";
            const auto u = static_cast<unsigned char>(c);
            out.append('%').append(hex[u >> 4]).append(hex[u & 0xF]);
        } else {
            out.append(c);
        }
    }
    return QString::fromUtf8(out);
}

} // namespace

QStringList KeySegments(const std::string& path)
{
    QStringList result;
    size_t start = 0;
    // Empty segments are dropped, so "a\\b\" gives just a and b, and an empty path gives an empty
    // list.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) result.append(EncodeKeyName(path.substr(start, end - start)));
        start = end + 1;
    }
    return result;
}

namespace {

// An exact spelling wins over one that differs in case, whatever the stored order.
std::optional<QString> MatchIgnoringCase(const QStringList& stored, const QString& wanted)
{
    for (const QString& name : stored)
        if (name == wanted) return name;
    for (const QString& name : stored)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    return std::nullopt;
}

} // namespace

QString EncodeKeyName(const std::string& name) { return Escape(name, false); }
QString EncodeValueName(const std::string& name) { return Escape(name, true); }
QString EncodeString(const std::string& value) { return kStringType + QString::fromStdString(value); }

// Text without the type tag gives nullopt, while a bare "sz:" gives an empty string.
std::optional<std::string> DecodeString(const QString& stored)
{
    if (!stored.startsWith(kStringType)) return std::nullopt;
    return stored.mid(kStringType.size()).toStdString();
}

QString KeyMarker() { return QStringLiteral("."); }

bool IsValueEntry(const QString& stored) { return stored.startsWith(QLatin1Char(kValuePrefix)); }

std::string DecodeName(const QString& stored)
{
    QByteArray bytes = stored.toUtf8();
    // The prefix goes before decoding, so a key stored as "%40a" keeps its own '@'.
    if (bytes.startsWith(kValuePrefix)) bytes.remove(0, 1);
    return QByteArray::fromPercentEncoding(bytes).toStdString();
}

// Existing segments keep their stored spelling: with "Software" stored, "software\New" resolves to
// "Software/New" if create is set, else to nullopt when New is absent.
std::optional<QString> ResolveKey(QSettings& settings, const std::string& path, bool create)
{
    QString group;
    for (const QString& segment : KeySegments(path)) {
        settings.beginGroup(group);
        const std::optional<QString> found = MatchIgnoringCase(settings.childGroups(), segment);
        settings.endGroup();
        if (!found && !create) return std::nullopt;
        group = group.isEmpty() ? found.value_or(segment) : group + QLatin1Char('/') + found.value_or(segment);
        // QSettings knows a group only by its entries, so the marker makes a key without values
        // exist.
        if (!found) settings.setValue(group + QLatin1Char('/') + KeyMarker(), QString());
    }
    return group;
}

std::optional<QString> ResolveValue(QSettings& settings, const QString& group, const std::string& name)
{
    settings.beginGroup(group);
    QStringList values = settings.childKeys();
    settings.endGroup();
    values.removeIf([](const QString& key) { return !IsValueEntry(key); });
    return MatchIgnoringCase(values, EncodeValueName(name));
}

// Returns false without calling fn if the folder or the lock can't be had; reads take no file
// lock. Settings is declared last, so it is destroyed before either lock is released.
bool WithHive(Hive hive, bool write, const std::function<void(QSettings&)>& fn)
{
    const QString file = QString::fromStdString(hive == Hive::Classes ? ClassKeysFile() : UserKeysFile());
    std::lock_guard processLock(HiveMutex());
    std::optional<QLockFile> fileLock;
    if (write) {
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
        // Not the ".lock" name: the settings class takes that one itself while syncing.
        fileLock.emplace(file + QStringLiteral(".vlxlock"));
        if (!fileLock->tryLock(30000)) return false;
    }
    QSettings settings(file, QSettings::IniFormat);
    if (write) settings.sync(); // pick up what other processes wrote since our last look
    fn(settings);
    if (write) {
        settings.sync();
        BumpRegistryGeneration();
    }
    return settings.status() == QSettings::NoError;
}

} // namespace plat::registry

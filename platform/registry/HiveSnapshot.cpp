/*
 * Loads a hive in one pass into a hash of keys, each with a hash of its raw stored values, and
 * answers lookups from memory. Read and the lookups encode and fold paths and names alike, so a
 * query in another case lands on the same hash entry. Values stay as stored text and are decoded
 * when asked for.
 */
#include "platform/registry/HiveSnapshot.h"

#include "platform/registry/HiveFile.h"

#include <QSettings>
#include <QStringList>

namespace plat::registry {
namespace {
QString FoldedGroup(const std::string& path) { return KeySegments(path).join(QLatin1Char('/')).toCaseFolded(); }
} // namespace

HiveSnapshot HiveSnapshot::Read(Hive hive)
{
    HiveSnapshot snapshot;
    // The root goes in first, so HasKey("") holds even for an unreadable hive.
    snapshot.m_keys.insert(QString(), {});
    WithHive(hive, false, [&](QSettings& settings) {
        for (const QString& entry : settings.allKeys()) {
            // Without a slash the index is -1, so the entry belongs to the root and mid(0) takes
            // it whole.
            const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
            const QString group = slash < 0 ? QString() : entry.left(slash).toCaseFolded();
            const QString leaf = entry.mid(slash + 1);
            if (IsValueEntry(leaf)) snapshot.m_keys[group].insert(leaf.toCaseFolded(), settings.value(entry).toString());
            // Every group above an entry is a key, whether or not it holds values.
            for (qsizetype end = group.size(); end > 0; end = group.lastIndexOf(QLatin1Char('/'), end - 1))
                snapshot.m_keys[group.left(end)];
        }
    });
    return snapshot;
}

bool HiveSnapshot::HasKey(const std::string& path) const { return m_keys.contains(FoldedGroup(path)); }

std::optional<std::string> HiveSnapshot::GetString(const std::string& path, const std::string& name) const
{
    const auto key = m_keys.constFind(FoldedGroup(path));
    if (key == m_keys.constEnd()) return std::nullopt;
    const auto value = key->constFind(EncodeValueName(name).toCaseFolded());
    if (value == key->constEnd()) return std::nullopt;
    return DecodeString(*value);
}

} // namespace plat::registry

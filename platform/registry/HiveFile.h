#pragma once
// Access to one hive's INI file. Reads see the file as it is on disk; each write is a
// read-modify-write of the whole file under a lock file, so processes registering
// libraries side by side (parallel build steps) never lose each other's keys.

#include "platform/registry/Registry.h"

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

class QSettings;

namespace plat::registry {

// Runs fn on the hive's settings. For a write, the change is synced to disk before the lock
// is released; the result is false when the file could not be read or written.
bool WithHive(Hive hive, bool write, const std::function<void(QSettings&)>& fn);
// Marks that this process changed what the hives hold (RegistryGeneration).
void BumpRegistryGeneration();

// Names of keys and values as stored: percent-escapes keep separators and the value
// prefix out of stored names, so any character may appear in a name.
QString EncodeKeyName(const std::string& name);
QString EncodeValueName(const std::string& name);
std::string DecodeName(const QString& stored);
bool IsValueEntry(const QString& stored);
// The stored text of a string value, and the string it holds (empty when the stored value
// is of another type).
QString EncodeString(const std::string& value);
std::optional<std::string> DecodeString(const QString& stored);
// The stored names of a backslash-separated key path's segments.
QStringList KeySegments(const std::string& path);
// The entry every key holds so that a key without values still exists.
QString KeyMarker();

// The stored group path of a backslash-separated key path, matching each segment without
// regard to case; creates missing segments when create is set. Empty when the key is
// missing. The root key is the empty group "".
std::optional<QString> ResolveKey(QSettings& settings, const std::string& path, bool create);
// The stored name of a value in group, matched without regard to case.
std::optional<QString> ResolveValue(QSettings& settings, const QString& group, const std::string& name);

} // namespace plat::registry

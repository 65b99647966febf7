#pragma once
// One reading of a hive, kept in memory: readers that ask many questions of the same keys
// (the runtime resolving classes while a document loads) read the file once instead of
// opening, parsing and locking it for every key. It does not follow later changes; keep
// RegistryGeneration beside it to know when to read again.

#include "platform/registry/Registry.h"

#include <QHash>
#include <QString>

#include <optional>
#include <string>

namespace plat::registry {

class HiveSnapshot {
public:
    // Reads the whole hive as it is now; an unreadable or missing file reads as empty.
    static HiveSnapshot Read(Hive hive);

    // Paths and names compare without regard to case, as RegistryKey's do.
    bool HasKey(const std::string& path) const;
    // The string value name of the key at path; empty when the key or value is missing or
    // the value is not a string.
    std::optional<std::string> GetString(const std::string& path, const std::string& name) const;

private:
    // Stored values of one key by their folded stored names.
    using Values = QHash<QString, QString>;
    // Keys by their folded stored group paths; the root is "".
    QHash<QString, Values> m_keys;
};

} // namespace plat::registry

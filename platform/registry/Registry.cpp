/*
 * Turns each key operation into one WithHive call that resolves the path afresh and then reads or
 * changes the settings. A RegistryKey therefore holds just a hive and a path, not an open file or
 * a lock, and later calls see what other objects or processes have stored. The typed getters and
 * setters share ReadRaw and WriteRaw and differ in the type prefix they check or put in front of
 * the text. A missing key or value comes back as null, false or an empty result.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/HiveFile.h"

#include <QSettings>
#include <QString>

namespace plat {
namespace {

using registry::WithHive;

// Stored values carry their type in front, as "sz:text" (HiveFile), "dword:42" or "hex:0a1b".
const QString kDword = QStringLiteral("dword:");
const QString kBinary = QStringLiteral("hex:");

std::string JoinPath(const std::string& parent, const std::string& name)
{
    // An empty part adds no backslash: a child of the root is just its name, and an empty name
    // gives the parent, so OpenSubKey("") reopens the same key.
    if (parent.empty()) return name;
    if (name.empty()) return parent;
    return parent + "\\" + name;
}

} // namespace

RegistryKey::RegistryKey(Hive hive, std::string path) : m_hive(hive), m_path(std::move(path)) {}
RegistryKey::~RegistryKey() = default;

std::unique_ptr<RegistryKey> RegistryKey::Open(Hive hive, const std::string& path)
{
    // Only a successful resolve sets this, so an unreadable hive and a missing key both give null.
    bool exists = false;
    WithHive(hive, false, [&](QSettings& s) { exists = registry::ResolveKey(s, path, false).has_value(); });
    if (!exists) return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(hive, path));
}

std::unique_ptr<RegistryKey> RegistryKey::Create(Hive hive, const std::string& path)
{
    bool exists = false;
    const bool stored =
        WithHive(hive, true, [&](QSettings& s) { exists = registry::ResolveKey(s, path, true).has_value(); });
    // Both are needed: stored tells that the file was written, exists that the path resolved to a
    // key.
    if (!stored || !exists) return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(hive, path));
}

bool RegistryKey::DeleteTree(Hive hive, const std::string& path)
{
    bool existed = false;
    WithHive(hive, true, [&](QSettings& s) {
        const std::optional<QString> group = registry::ResolveKey(s, path, false);
        // ResolveKey gives the root as an empty group, and QSettings::remove with an empty name
        // would clear every key in the file.
        if (!group || group->isEmpty()) return; // the root is never deleted
        s.remove(*group);
        existed = true;
    });
    return existed;
}

std::unique_ptr<RegistryKey> RegistryKey::OpenSubKey(const std::string& name) const
{
    return Open(m_hive, JoinPath(m_path, name));
}

std::unique_ptr<RegistryKey> RegistryKey::CreateSubKey(const std::string& name) const
{
    return Create(m_hive, JoinPath(m_path, name));
}

// Reads the raw stored text of a value; empty when the key or value is missing.
static std::optional<QString> ReadRaw(Hive hive, const std::string& path, const std::string& name)
{
    std::optional<QString> raw;
    WithHive(hive, false, [&](QSettings& s) {
        // Resolved without create, so reading a missing key does not add it.
        const std::optional<QString> group = registry::ResolveKey(s, path, false);
        if (!group) return;
        // Runs before beginGroup because it is given the full group path, and QSettings takes
        // names relative to the group it is in.
        const std::optional<QString> value = registry::ResolveValue(s, *group, name);
        if (!value) return;
        s.beginGroup(*group);
        raw = s.value(*value).toString();
        s.endGroup();
    });
    return raw;
}

// Stores the raw text of a value, keeping the case of an existing value's name.
static bool WriteRaw(Hive hive, const std::string& path, const std::string& name, const QString& raw)
{
    bool written = false;
    const bool synced = WithHive(hive, true, [&](QSettings& s) {
        // With create set, a key deleted after this object was opened comes back with the write.
        const std::optional<QString> group = registry::ResolveKey(s, path, true);
        if (!group) return;
        // After "AppLocation" is stored, writing "applocation" finds that spelling and overwrites
        // it; the encoded new name serves just for a value not there yet.
        const QString stored = registry::ResolveValue(s, *group, name).value_or(registry::EncodeValueName(name));
        s.beginGroup(*group);
        s.setValue(stored, raw);
        s.endGroup();
        written = true;
    });
    return synced && written;
}

std::optional<uint32_t> RegistryKey::GetDword(const std::string& name) const
{
    const std::optional<QString> raw = ReadRaw(m_hive, m_path, name);
    // A value of another type lacks the prefix and reads as missing; nothing is converted.
    if (!raw || !raw->startsWith(kDword)) return std::nullopt;
    bool ok = false;
    // ok turns false for text that is not a number or is above 4294967295, as a hand edit of the
    // file could leave.
    const uint value = raw->mid(kDword.size()).toUInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<std::string> RegistryKey::GetString(const std::string& name) const
{
    const std::optional<QString> raw = ReadRaw(m_hive, m_path, name);
    return raw ? registry::DecodeString(*raw) : std::nullopt;
}

std::optional<std::vector<uint8_t>> RegistryKey::GetBinary(const std::string& name) const
{
    const std::optional<QString> raw = ReadRaw(m_hive, m_path, name);
    if (!raw || !raw->startsWith(kBinary)) return std::nullopt;
    const QByteArray hex = raw->mid(kBinary.size()).toLatin1();
    // Each byte takes two digits, so an odd count cannot be whole bytes.
    if (hex.size() % 2 != 0) return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (bytes.size() * 2 != hex.size()) return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool RegistryKey::HasValue(const std::string& name) const { return ReadRaw(m_hive, m_path, name).has_value(); }

bool RegistryKey::SetDword(const std::string& name, uint32_t value)
{
    return WriteRaw(m_hive, m_path, name, kDword + QString::number(value));
}

bool RegistryKey::SetString(const std::string& name, const std::string& value)
{
    return WriteRaw(m_hive, m_path, name, registry::EncodeString(value));
}

bool RegistryKey::SetBinary(const std::string& name, const std::vector<uint8_t>& value)
{
    const QByteArray bytes(reinterpret_cast<const char*>(value.data()), static_cast<qsizetype>(value.size()));
    // {0x00, 0xFF} becomes "hex:00ff". An empty vector leaves the bare prefix, which GetBinary
    // reads as an empty vector and not as missing.
    return WriteRaw(m_hive, m_path, name, kBinary + QString::fromLatin1(bytes.toHex()));
}

bool RegistryKey::DeleteValue(const std::string& name)
{
    bool existed = false;
    WithHive(m_hive, true, [&](QSettings& s) {
        const std::optional<QString> group = registry::ResolveKey(s, m_path, false);
        if (!group) return;
        const std::optional<QString> value = registry::ResolveValue(s, *group, name);
        if (!value) return;
        s.beginGroup(*group);
        s.remove(*value);
        s.endGroup();
        existed = true;
    });
    return existed;
}

std::vector<std::string> RegistryKey::ValueNames() const
{
    std::vector<std::string> names;
    WithHive(m_hive, false, [&](QSettings& s) {
        const std::optional<QString> group = registry::ResolveKey(s, m_path, false);
        if (!group) return;
        s.beginGroup(*group);
        // The key marker is an entry of the group too, so entries that are not values are left
        // out.
        for (const QString& key : s.childKeys())
            if (registry::IsValueEntry(key)) names.push_back(registry::DecodeName(key));
        s.endGroup();
    });
    return names;
}

std::vector<std::string> RegistryKey::SubKeyNames() const
{
    std::vector<std::string> names;
    WithHive(m_hive, false, [&](QSettings& s) {
        const std::optional<QString> group = registry::ResolveKey(s, m_path, false);
        if (!group) return;
        s.beginGroup(*group);
        // childGroups gives direct children: with "Options\Deep" below this key, just "Options" is
        // listed.
        for (const QString& child : s.childGroups()) names.push_back(registry::DecodeName(child));
        s.endGroup();
    });
    return names;
}

} // namespace plat

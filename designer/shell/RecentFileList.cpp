/*
 * Keeps a short list of file paths, newest first, in memory and copies it to and from the
 * registry. Add, Remove and MenuText work on the list in memory alone, so a change lasts only if
 * Save is called after it.
 */
#include "designer/shell/RecentFileList.h"

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <memory>

namespace {

constexpr const char* kRecentKey = "SOFTWARE\\Karvatek Inc\\Vellumix\\Recent File List";

std::string EntryName(size_t index) { return "File" + std::to_string(index + 1); }

// One spelling per file, so that "a/./form.vlx" and "a/form.vlx" are one entry.
std::string Canonical(const std::string& path)
{
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath()).toStdString();
}

} // namespace

void RecentFileList::Load()
{
    m_paths.clear();
    const std::unique_ptr<plat::RegistryKey> key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kRecentKey);
    if (!key) return;
    // Missing or empty values are skipped and the later ones move up.
    for (size_t index = 0; index < kSize; ++index)
        if (const auto path = key->GetString(EntryName(index)); path && !path->empty()) m_paths.push_back(*path);
}

void RecentFileList::Save() const
{
    const std::unique_ptr<plat::RegistryKey> key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kRecentKey);
    if (!key) return;
    // Runs over all eight names, so that a list that got shorter leaves no old entries behind.
    for (size_t index = 0; index < kSize; ++index) {
        if (index < m_paths.size()) key->SetString(EntryName(index), m_paths[index]);
        else key->DeleteValue(EntryName(index));
    }
}

void RecentFileList::Add(const std::string& path)
{
    if (path.empty()) return;
    const std::string entry = Canonical(path);
    // An entry already listed is taken out first, so adding it again moves it to the front.
    std::erase(m_paths, entry);
    m_paths.insert(m_paths.begin(), entry);
    if (m_paths.size() > kSize) m_paths.resize(kSize);
}

void RecentFileList::Remove(size_t index)
{
    if (index < m_paths.size()) m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string RecentFileList::MenuText(size_t index) const
{
    if (index >= m_paths.size()) return {};
    const QString name = QFileInfo(QString::fromStdString(m_paths[index])).fileName();
    // A "&" in the name is shown, not taken as a mnemonic.
    QString shown = name;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Entry 0 for a&b.vlx becomes &1 a&&b.vlx.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown).toStdString();
}

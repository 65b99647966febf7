/*
 * Builds the in-memory template library from a folder or from an archive, as groups of template
 * names. ScanFolder lists the folder once, takes its files for the root group and then each
 * subfolder for a group of its own, one level deep. Sorting puts names that differ only in case
 * side by side, which AddTemplates needs to list one file per name. A scan appends, so RemoveAll
 * comes first when the library is to be rebuilt; name lookups skip index 0.
 */
#include "common/CTempl.h"

#include "common/ResourceStrings.h"
#include "common/TemplateFileChoice.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

VLX_IMPLEMENT_SERIAL(CTempl, nullptr, 0x80000002)

namespace {

constexpr UINT kRootGroupNameId = 40005;
constexpr int kRootGroupNameChars = 50;

struct FolderEntry {
    TemplateFileCandidate file;
    bool directory;
};

// The entries of a folder sorted by name without regard to case; none when it cannot be read.
// Only the entries' kinds are asked for, which the folder listing itself gives.
std::vector<FolderEntry> SortedEntries(const fs::path& folder)
{
    // The key is converted once per entry, which spares the sort a conversion in each comparison.
    struct Sorted {
        QString key;
        FolderEntry entry;
    };
    std::vector<Sorted> sorted;
    std::error_code error;
    // An error part way ends the loop and keeps the entries read so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Separate from error, so an entry whose kind cannot be told counts as a file and does not
        // end the listing.
        std::error_code statError;
        const bool directory = it->is_directory(statError);
        std::string name = it->path().filename().string();
        QString key = QString::fromStdString(name);
        sorted.push_back({std::move(key), {{std::move(name), std::nullopt}, directory}});
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Sorted& a, const Sorted& b) { return a.key.compare(b.key, Qt::CaseInsensitive) < 0; });
    std::vector<FolderEntry> entries;
    entries.reserve(sorted.size());
    for (Sorted& item : sorted) entries.push_back(std::move(item.entry));
    return entries;
}

// One template per name: of files whose names differ only in case, the one that stands
// for the name.
void AddTemplates(CTemplGroup& group, const fs::path& folder, std::vector<FolderEntry>& entries)
{
    // Points into entries, so the vector must not be resized while the loop runs.
    TemplateFileCandidate* kept = nullptr;
    // Adds the kept file without its extension, "Letter.vlt" as "Letter"; does nothing while no
    // template has been found.
    const auto add = [&group, &kept] {
        if (kept)
            group.AddItem(kept->name.substr(0, kept->name.size() - std::char_traits<char>::length(kTemplateExtension)));
    };
    for (FolderEntry& entry : entries) {
        if (entry.directory || !HasTemplateExtension(entry.file.name)) continue;
        if (kept && SameTemplName(kept->name, entry.file.name)) {
            if (PrefersTemplateFile(folder, entry.file, *kept)) kept = &entry.file;
            continue;
        }
        // A different name begins, so the choice for the previous one is final.
        add();
        kept = &entry.file;
    }
    // The last name has no successor in the loop to add it.
    add();
}

std::string RootGroupName()
{
    // The limit counts UTF-16 units, not the bytes of the resulting string.
    return QString::fromStdString(LoadResourceString(kRootGroupNameId)).left(kRootGroupNameChars).toStdString();
}

} // namespace

bool HasTemplateExtension(const std::string& fileName)
{
    const size_t length = std::char_traits<char>::length(kTemplateExtension);
    // Strictly longer, so a file called just ".VLT" is refused; it would give an empty template
    // name.
    return fileName.size() > length && QString::fromStdString(fileName.substr(fileName.size() - length))
                                               .compare(kTemplateExtension, Qt::CaseInsensitive) == 0;
}

void CTempl::ScanFolder(const std::string& folder)
{
    std::vector<FolderEntry> entries = SortedEntries(folder);
    AddTemplates(*m_groups.emplace_back(std::make_unique<CTemplGroup>(RootGroupName())), folder, entries);
    for (const FolderEntry& entry : entries) {
        if (!entry.directory) continue;
        CTemplGroup& group = *m_groups.emplace_back(std::make_unique<CTemplGroup>(entry.file.name));
        const fs::path groupFolder = fs::path(folder) / entry.file.name;
        std::vector<FolderEntry> groupEntries = SortedEntries(groupFolder);
        AddTemplates(group, groupFolder, groupEntries);
    }
}

BOOL CTempl::GroupNameExists(const std::string& name, int except) const
{
    // Starts at 1 to pass over the root group; the default except of -1 matches no index.
    for (size_t i = 1; i < m_groups.size(); ++i)
        if (int(i) != except && SameTemplName(m_groups[i]->Name(), name)) return TRUE;
    return FALSE;
}

int CTempl::FindGroup(const std::string& name) const
{
    for (size_t i = 1; i < m_groups.size(); ++i)
        if (SameTemplName(m_groups[i]->Name(), name)) return int(i);
    return -1;
}

void CTempl::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << int32_t(m_groups.size());
        for (const auto& group : m_groups) group->Serialize(archive);
        return;
    }
    // Remembered before the count is read, so that the error points at the count itself.
    const uint64_t at = archive.Position();
    const int32_t count = archive.ReadInt32();
    // Every group takes at least its record's length word and its template count.
    if (count < 0 || uint64_t(count) * 8 > archive.Remaining())
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, at,
                                     "group count " + std::to_string(count) + " beyond the bytes left");
    // The check above lets a count of 3 through only with at least 24 bytes left, which bounds the
    // number of groups created here.
    std::vector<std::unique_ptr<CTemplGroup>> groups;
    for (int32_t i = 0; i < count; ++i) groups.emplace_back(std::make_unique<CTemplGroup>())->Serialize(archive);
    m_groups = std::move(groups);
}

/*
 * Turns a group name and a title into the path of a template file. TemplatePath picks the folder,
 * gets its listing and looks up the case-folded title. A listing is read from disk once and then
 * kept, with new names added to it, so later calls agree with earlier ones but do not see files
 * that others add meanwhile.
 */
#include "document/TemplateFolderIndex.h"

#include "common/CTempl.h"
#include "common/TemplateFileChoice.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

// Folds through Qt so that letters outside ASCII are matched as well; the name is taken as UTF-8.
std::string FoldTemplName(const std::string& name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size())).toCaseFolded().toStdString();
}

std::string TemplateFolderIndex::GroupFolder(const std::string& group) const
{
    return group.empty() ? m_folder : m_folder + "/" + group;
}

// The reference stays valid while further folders are listed, since a std::map does not move its
// elements.
TemplateFolderIndex::Listing& TemplateFolderIndex::ListingOf(const std::string& groupFolder)
{
    const auto found = m_listings.find(groupFolder);
    if (found != m_listings.end()) return found->second;
    std::map<std::string, TemplateFileCandidate> chosen; // case-folded title -> file
    std::error_code error;
    const size_t extension = std::char_traits<char>::length(kTemplateExtension);
    // A folder that is missing or cannot be read gives an empty listing instead of an exception.
    for (fs::directory_iterator it(groupFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statError;
        TemplateFileCandidate file{it->path().filename().string(), std::nullopt};
        // The extension test also ensures that the name is long enough for the cut below.
        if (it->is_directory(statError) || !HasTemplateExtension(file.name)) continue;
        std::string title = FoldTemplName(file.name.substr(0, file.name.size() - extension));
        const auto [at, added] = chosen.try_emplace(std::move(title), std::move(file));
        // Of names that differ only in case, the file the library lists (try_emplace leaves
        // file as it was when the title is taken).
        if (!added && PrefersTemplateFile(groupFolder, file, at->second)) at->second = std::move(file);
    }
    Listing& listing = m_listings[groupFolder];
    for (auto& [title, file] : chosen) listing.emplace(title, std::move(file.name));
    return listing;
}

std::string TemplateFolderIndex::TemplatePath(const std::string& group, const std::string& title)
{
    const std::string folder = GroupFolder(group);
    Listing& listing = ListingOf(folder);
    // An entry already there wins: for "Memo" an existing "memo.vlt" is returned, otherwise
    // "Memo.VLT" is entered and returned.
    return folder + "/" + listing.emplace(FoldTemplName(title), title + kTemplateExtension).first->second;
}

#include "document/TemplateFolderIndex.h"

#include "common/CTempl.h"

#include <QString>

#include <filesystem>

namespace fs = std::filesystem;

std::string FoldTemplName(const std::string& name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size())).toCaseFolded().toStdString();
}

std::string TemplateFolderIndex::GroupFolder(const std::string& group) const
{
    return group.empty() ? m_folder : m_folder + "/" + group;
}

TemplateFolderIndex::Listing& TemplateFolderIndex::ListingOf(const std::string& groupFolder)
{
    const auto found = m_listings.find(groupFolder);
    if (found != m_listings.end()) return found->second;
    Listing& listing = m_listings[groupFolder];
    std::error_code error;
    const size_t extension = std::char_traits<char>::length(kTemplateExtension);
    for (fs::directory_iterator it(groupFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        if (it->is_directory(statError) || !HasTemplateExtension(name)) continue;
        listing.emplace(FoldTemplName(name.substr(0, name.size() - extension)), name);
    }
    return listing;
}

std::string TemplateFolderIndex::TemplatePath(const std::string& group, const std::string& title)
{
    const std::string folder = GroupFolder(group);
    Listing& listing = ListingOf(folder);
    return folder + "/" + listing.emplace(FoldTemplName(title), title + kTemplateExtension).first->second;
}

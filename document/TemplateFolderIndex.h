#pragma once
// Where the templates of a template folder and its group folders really are: a template
// is found by its title and the ".VLT" extension in any letter case (of several such files,
// the one the library lists), so that an import replaces the file an export read, and new
// files get the ".VLT" extension. Each folder is listed once, on first use.

#include <map>
#include <string>

class TemplateFolderIndex {
public:
    explicit TemplateFolderIndex(std::string folder) : m_folder(std::move(folder)) {}

    const std::string& Folder() const { return m_folder; }
    // The folder of a group: the template folder for the root group (empty name), else
    // its subfolder.
    std::string GroupFolder(const std::string& group) const;
    // The path of the group's template with that title: the existing file whose name
    // matches without regard to case, else a new name with ".VLT" (which later calls
    // for the same title then give).
    std::string TemplatePath(const std::string& group, const std::string& title);

private:
    using Listing = std::map<std::string, std::string>; // case-folded title -> file name
    Listing& ListingOf(const std::string& groupFolder);

    std::string m_folder;
    std::map<std::string, Listing> m_listings;
};

// The case-folded form of a name, for comparisons that ignore letter case.
std::string FoldTemplName(const std::string& name);

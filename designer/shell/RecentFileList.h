#pragma once
// The File menu's recent-file list: at most eight forms, the last one saved or opened first,
// kept under the user's key from one run to the next.

#include <cstddef>
#include <string>
#include <vector>

class RecentFileList {
public:
    static constexpr size_t kSize = 8;

    // The list as the last run left it; names of files that are gone stay until opening one
    // fails.
    void Load();
    void Save() const;
    // The path becomes the first entry (once, whatever its spelling of the same file).
    void Add(const std::string& path);
    void Remove(size_t index);
    const std::vector<std::string>& Paths() const { return m_paths; }
    // The text of entry index in the menu: its number as the mnemonic and the file's name.
    std::string MenuText(size_t index) const;

private:
    std::vector<std::string> m_paths;
};

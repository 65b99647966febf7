#pragma once
// The fonts a document's text uses, one entry per face, weight and slant, in order of first
// use; an entry's index is its resource name number ("/F" and the index).

#include <map>
#include <string>
#include <vector>

namespace pdf {

struct FontListEntry {
    std::string face; // as the text names it, or "Arial"
    bool bold = false;
    bool italic = false;
    int firstObject = -1; // font, descriptor and widths take this number and the next two
    bool usedOnPage = false;
};

class PdfFontList {
public:
    // The entry for a run's face (one that is not installed becomes "Arial"), appended when
    // new and marked as used on this page; returns its index.
    int Use(const std::string& face, bool bold, bool italic);

    std::vector<FontListEntry>& Entries() { return m_entries; }
    const std::vector<FontListEntry>& Entries() const { return m_entries; }
    void Clear();

private:
    bool IsInstalled(const std::string& face);

    std::vector<FontListEntry> m_entries;
    std::map<std::string, bool> m_installed; // faces asked about in this document
};

} // namespace pdf

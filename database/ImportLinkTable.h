#pragma once
// The links of the Import dialog: which database field takes which source field. Each link
// keeps the entry and source indexes apart, so any number of source fields can be told apart.

#include "database/DBDialogData.h"

#include <string>
#include <vector>

namespace ledgerly {

class ImportLinkTable {
public:
    struct LinkItem {
        int32_t entry;
        int32_t source;
    };
    // Which buttons of the dialog are enabled.
    struct Buttons {
        bool ok, link, autoLink, unlink, unlinkAll;
    };

    // names: the database fields' names (without group text), groupTexts their group texts.
    ImportLinkTable(std::vector<std::string> names, std::vector<std::string> groupTexts,
                    std::vector<std::string> sourceNames);

    const std::vector<LinkItem>& Links() const { return m_links; }
    bool IsLinked(int32_t entry) const;
    // Links entry to source at the end of the list; false when either index is out of range
    // or the entry is already linked.
    bool Link(int32_t entry, int32_t source);
    // Links every entry not yet linked to the first source field named as the entry (in any
    // case) or named inside its upper-cased group text.
    void AutoLink();
    void Unlink(size_t index);
    void UnlinkAll() { m_links.clear(); }

    // The buttons with the lists' selections (-1 for none).
    Buttons ButtonStates(int32_t entry, int32_t source, int32_t link) const;
    // Every entry's source index: -1, then the source of its link.
    void Apply(std::vector<ImportLink>& entries) const;

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_groupTexts;
    std::vector<std::string> m_sourceNames;
    std::vector<LinkItem> m_links;
};

} // namespace ledgerly

/*
 * Keeps the Import dialog's list of links between database entries and source fields, as index
 * pairs in the order they were made. Link and AutoLink both hold to one link per entry, while a
 * source may serve several entries. ButtonStates derives the enabled buttons from that list, and
 * Apply finally writes it into the caller's entries.
 */
#include "database/ImportLinkTable.h"

#include <QString>

#include <algorithm>

namespace ledgerly {

namespace {

QString UpperText(const std::string& text) { return QString::fromStdString(text).toUpper(); }

} // namespace

ImportLinkTable::ImportLinkTable(std::vector<std::string> names, std::vector<std::string> groupTexts,
                                 std::vector<std::string> sourceNames)
    : m_names(std::move(names)), m_groupTexts(std::move(groupTexts)), m_sourceNames(std::move(sourceNames))
{
    // Keeps group texts parallel to names, so AutoLink can index both alike; a missing text
    // becomes empty.
    m_groupTexts.resize(m_names.size());
}

bool ImportLinkTable::IsLinked(int32_t entry) const
{
    return std::any_of(m_links.begin(), m_links.end(), [entry](const LinkItem& l) { return l.entry == entry; });
}

bool ImportLinkTable::Link(int32_t entry, int32_t source)
{
    // Negative indexes are refused before the casts to size_t, which would turn them into huge
    // values.
    if (entry < 0 || size_t(entry) >= m_names.size() || source < 0 || size_t(source) >= m_sourceNames.size() ||
        IsLinked(entry))
        return false;
    m_links.push_back({entry, source});
    return true;
}

void ImportLinkTable::AutoLink()
{
    for (size_t entry = 0; entry < m_names.size(); ++entry) {
        if (IsLinked(int32_t(entry))) continue;
        const QString name = UpperText(m_names[entry]);
        const QString group = UpperText(m_groupTexts[entry]);
        for (size_t source = 0; source < m_sourceNames.size(); ++source) {
            const QString sourceName = UpperText(m_sourceNames[source]);
            // The empty check matters because every string contains the empty one, so a nameless
            // source would match any group. A group text "Customer Name" takes a source called
            // "name".
            if (sourceName == name || (!sourceName.isEmpty() && group.contains(sourceName))) {
                m_links.push_back({int32_t(entry), int32_t(source)});
                // The first match wins; going on would give the entry a second link.
                break;
            }
        }
    }
}

void ImportLinkTable::Unlink(size_t index)
{
    if (index < m_links.size()) m_links.erase(m_links.begin() + std::ptrdiff_t(index));
}

ImportLinkTable::Buttons ImportLinkTable::ButtonStates(int32_t entry, int32_t source, int32_t link) const
{
    const size_t links = m_links.size();
    const bool fields = !m_names.empty() && !m_sourceNames.empty();
    // With at most one link per entry, fewer links than names means some entry is still free for
    // AutoLink.
    return {links > 0, fields && entry >= 0 && source >= 0 && !IsLinked(entry),
            fields && links<m_names.size(), links> 0 && link >= 0, links > 0};
}

void ImportLinkTable::Apply(std::vector<ImportLink>& entries) const
{
    // Cleared first so that entries unlinked since an earlier Apply don't keep their old source.
    for (ImportLink& e : entries) e.sourceIndex = -1;
    for (const LinkItem& l : m_links)
        if (size_t(l.entry) < entries.size()) entries[size_t(l.entry)].sourceIndex = l.source;
}

} // namespace ledgerly

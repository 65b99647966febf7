/*
 * Collects the object kinds an export had to leave out and puts them into one sentence for the
 * user. Note counts each object by kind code and add-in name, Summary words the counts, and Report
 * shows them with any further text and empties the counts for the next export. OutputBaseName is a
 * separate helper for file names.
 */
#include "export/common/ExportProtocol.h"

#include "export/common/ExportObjDataDriver.h"
#include "objects/api/IExportObjData.h"
#include "platform/core/DialogHook.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

struct KindName {
    LONG kind;
    const char* one;
    const char* many;
};

// The order of the rows is the order of the summary. A kind without a row is still counted, but
// only among the unknown ones.
constexpr KindName kKindNames[] = {
    {1, "line", "lines"},
    {2, "polyline", "polylines"},
    {3, "rectangle", "rectangles"},
    {4, "polygon", "polygons"},
    {5, "ellipse", "ellipses"},
    {7, "image field", "image fields"},
    {8, "check box", "check boxes"},
    {9, "text", "texts"},
    {10, "edit field", "edit fields"},
    {11, "image", "images"},
    {12, "table", "tables"},
    {14, "OLE object", "OLE objects"},
    {15, "combo box", "combo boxes"},
    {static_cast<LONG>(0x80000000u), "add-in object", "add-in objects"},
    {static_cast<LONG>(0x80000001u), "add-in rectangle object", "add-in rectangle objects"},
    {static_cast<LONG>(0x80000002u), "add-in text object", "add-in text objects"},
    {100, "table row", "table rows"},
    {101, "table cell", "table cells"},
    {102, "table row end", "table row ends"},
};

constexpr KindName kUnknownKind = {0, "object of an unknown kind", "objects of an unknown kind"};

// As signed LONGs the add-in codes are the three lowest values, -2147483648 to -2147483646, so a
// plain range check finds them.
constexpr LONG kFirstAddInKind = static_cast<LONG>(0x80000000u);
constexpr LONG kLastAddInKind = static_cast<LONG>(0x80000002u);

void Append(std::string& summary, int count, const std::string& one, const std::string& many)
{
    if (count == 0) return;
    if (!summary.empty()) summary += ", ";
    summary += std::to_string(count) + " " + (count == 1 ? one : many);
}

// A named add-in kind reads "1 Comb object"; without a name the kind code's words stand.
void Append(std::string& summary, const KindName& kind, const std::string& addInName, int count)
{
    if (addInName.empty()) Append(summary, count, kind.one, kind.many);
    else Append(summary, count, addInName + " object", addInName + " objects");
}

} // namespace

void UnsupportedKinds::Note(LONG kind, IDispatch* data)
{
    const bool addIn = kind >= kFirstAddInKind && kind <= kLastAddInKind;
    // The driver answers "" for a null data object or a missing name, and the object is then
    // counted under its kind code's own words.
    Note(kind, addIn ? CExportObjDataDriver(data).GetString(DISPID_EOD_ADDINSTYPENAME) : std::string());
}

void UnsupportedKinds::Note(LONG kind, const std::string& addInName)
{
    const bool addIn = kind >= kFirstAddInKind && kind <= kLastAddInKind;
    // A name given with a system kind is dropped, so that one kind can't split into several
    // entries.
    ++m_counts[{kind, addIn ? addInName : std::string()}];
}

std::string UnsupportedKinds::Summary() const
{
    // Named kinds in the table's order (add-in kinds by name within their code), then every
    // kind without a name as one count.
    std::string summary;
    // All kinds missing from the table share this count: one object of kind 6 and one of kind 13
    // read "2 objects of an unknown kind".
    int unknown = 0;
    for (const auto& entry : m_counts) {
        const LONG kind = entry.first.first;
        if (std::none_of(std::begin(kKindNames), std::end(kKindNames),
                         [kind](const KindName& n) { return n.kind == kind; }))
            unknown += entry.second;
    }
    // Walking the table rather than the map keeps add-in kinds after the combo boxes, although
    // their negative codes sort first in the map. The empty name sorts before every other, so
    // lower_bound lands on the first entry of the kind.
    for (const KindName& name : kKindNames)
        for (auto it = m_counts.lower_bound({name.kind, {}}); it != m_counts.end() && it->first.first == name.kind;
             ++it)
            Append(summary, name, it->first.second, it->second);
    Append(summary, kUnknownKind, {}, unknown);
    return summary;
}

void UnsupportedKinds::Report(const std::string& more)
{
    std::string text;
    if (!m_counts.empty())
        text = "Some objects are not supported in this format and were left out of the file: " + Summary() + ".";
    if (!more.empty()) text += (text.empty() ? "" : "\n") + more;
    // Summary reads the counts, so they may go only once the text is built.
    m_counts.clear();
    if (!text.empty()) plat::MessageBox(nullptr, text, "", plat::MB_OK);
}

std::string OutputBaseName(const std::string& path)
{
    // Only the last extension goes: "form.v2.pdf" gives "form.v2".
    return QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
}

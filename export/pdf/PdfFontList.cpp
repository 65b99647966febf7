/*
 * Keeps the fonts a document's text draws with and gives that text its two-byte codes. A requested
 * face is swapped for an installed one, then looked up among the entries and appended when no like
 * entry exists; the index that comes back is what CompositeCodes and ShapedCode take. Both of
 * these go through CodeOf, which stores new codes in the entry itself, so an entry keeps growing
 * for as long as text is coded with it. The coverage member decides which family draws a character
 * and which kind of outlines it has.
 */
#include "export/pdf/PdfFontList.h"

#include "export/pdf/PdfNumbers.h"
#include "platform/gdi/FontEnumeration.h"

#include <QList>
#include <QRawFont>
#include <QString>

namespace pdf {

// Misses are remembered as well as hits, so a face is enumerated once per document. An empty name
// is not enumerated and counts as not installed, which sends it to "Arial".
bool PdfFontList::IsInstalled(const std::string& face)
{
    const auto known = m_installed.find(face);
    if (known != m_installed.end()) return known->second;
    bool found = false;
    if (!face.empty())
        plat::EnumFontFamilies(nullptr, face.c_str(), [&found](const plat::LogFont&, const plat::NewTextMetric&, int) {
            found = true;
            return false;
        });
    m_installed.emplace(face, found);
    return found;
}

std::string BaseFontName(const FontListEntry& entry)
{
    std::string name;
    for (const char ch : entry.face)
        if (ch != ' ') name += ch;
    // For example, "Courier New" in bold gives "CourierNew,Bold", and in a plain style
    // "CourierNew".
    if (entry.bold || entry.italic)
        name += std::string(",") + (entry.bold ? "Bold" : "") + (entry.italic ? "Italic" : "");
    return NameText(name);
}

int FontListEntry::ObjectCount() const
{
    return composite ? 1 : 3;
}

int PdfFontList::UseEntry(FontListEntry entry)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        FontListEntry& e = m_entries[i];
        // Shaped and unshaped entries of one face stay apart because their codes stand for
        // different things. Whether there is a glyphFont is compared, not which font it is, so the
        // face must name the font that draws.
        if (bool(e.glyphFont) == bool(entry.glyphFont) && e.face == entry.face && e.bold == entry.bold &&
            e.italic == entry.italic && e.composite == entry.composite) {
            e.usedOnPage = true;
            return static_cast<int>(i);
        }
    }
    entry.usedOnPage = true;
    // Appending may move the entries in memory, so hold on to the index across calls, not to a
    // reference.
    m_entries.push_back(std::move(entry));
    return static_cast<int>(m_entries.size() - 1);
}

int PdfFontList::Use(const std::string& requested, bool bold, bool italic, bool composite)
{
    FontListEntry entry;
    entry.face = InstalledFace(requested);
    entry.bold = bold;
    entry.italic = italic;
    entry.composite = composite;
    entry.cff = composite && m_coverage.OutlinesOf(entry.face, bold, italic) == Outlines::Cff;
    return UseEntry(std::move(entry));
}

std::vector<std::pair<int, std::string>> PdfFontList::UseComposite(const std::string& requested, bool bold, bool italic,
                                                                   std::string_view utf8)
{
    const std::string face = InstalledFace(requested);
    std::vector<std::pair<int, std::string>> pieces;
    // A family that draws several pieces gives them all the same index, while the pieces keep the
    // order of the text.
    for (auto& [drawing, text] : m_coverage.Split(face, bold, italic, utf8))
        pieces.emplace_back(Use(drawing, bold, italic, true), std::move(text));
    return pieces;
}

namespace {

// The code of a glyph and its text in a composite entry, taking the next code when it is new;
// past the last two-byte code it shows the missing glyph.
uint16_t CodeOf(FontListEntry& entry, uint16_t glyph, const std::u32string& text, int advance)
{
    // The key is glyph and text together: one glyph that stands for two different texts gets two
    // codes, so that each code reads back as a single text.
    const auto known = entry.codes.find({glyph, text});
    if (known != entry.codes.end()) return known->second;
    if (entry.texts.size() >= 0xFFFE) return 0;
    entry.texts.push_back(text);
    // In a shaped entry these two lists must grow in step with texts, since one index serves all
    // three; in an unshaped entry they stay empty.
    if (entry.glyphFont) {
        entry.glyphs.push_back(glyph);
        entry.advances.push_back(advance);
    }
    // Taken after the push, so the first text gets code 1 and code 0 stays free for the missing
    // glyph. The last code given is 0xFFFE.
    const auto code = static_cast<uint16_t>(entry.texts.size());
    entry.codes.emplace(std::make_pair(glyph, text), code);
    return code;
}

} // namespace

std::string PdfFontList::CompositeCodes(int index, std::string_view utf8)
{
    FontListEntry& entry = m_entries.at(static_cast<size_t>(index));
    std::string hex;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Works by whole characters, not UTF-16 units, with glyph 0 as the unshaped key: in a new
    // entry "ABA" takes the codes 1, 2, 1.
    for (const char32_t ch : text.toUcs4()) hex += HexCode(CodeOf(entry, 0, std::u32string(1, ch), 0));
    return hex;
}

int PdfFontList::UseShaped(const std::string& face, bool bold, bool italic, const QRawFont& font)
{
    FontListEntry entry;
    entry.face = face;
    entry.bold = bold;
    entry.italic = italic;
    entry.composite = true;
    entry.cff = m_coverage.OutlinesOf(font) == Outlines::Cff;
    // The entry holds its own copy of the font, so the caller's may go away. When a like entry
    // exists, that entry keeps the font it already has.
    entry.glyphFont = std::make_shared<const QRawFont>(font);
    return UseEntry(std::move(entry));
}

std::string PdfFontList::ShapedCode(int index, uint16_t glyph, const std::u32string& text, int advance)
{
    return HexCode(CodeOf(m_entries.at(static_cast<size_t>(index)), glyph, text, advance));
}

bool PdfFontList::DrawsWithOutlines(const std::string& face, bool bold, bool italic, std::u32string_view text)
{
    const std::string installed = InstalledFace(face);
    for (const char32_t ch : text)
        if (!m_coverage.HasOutlinesFor(installed, bold, italic, ch)) return false;
    return true;
}

// Indexes and codes handed out before this no longer refer to anything.
void PdfFontList::Clear()
{
    m_entries.clear();
    m_installed.clear();
    m_coverage.Clear();
}

} // namespace pdf

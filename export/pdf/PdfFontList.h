#pragma once
// The fonts a document's text uses, one entry per face, weight and slant, in order of first
// use; an entry's index is its resource name number ("/F" and the index).

#include "export/pdf/PdfFontCoverage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QRawFont;

namespace pdf {

struct FontListEntry {
    std::string face; // as the text names it, or "Arial"
    bool bold = false;
    bool italic = false;
    // Simple fonts show Windows-1252 bytes; a composite font shows two-byte codes in order of
    // first use (code 0 is the font's missing glyph) and embeds their glyphs.
    bool composite = false;
    // A composite font drawn from CFF outlines, whose codes reach the glyphs' CIDs through a
    // map of its own.
    bool cff = false;
    // A simple font's dictionary, descriptor and widths take this number and the next two;
    // a composite font's own dictionary takes this number, its further objects take theirs
    // when they are written.
    int firstObject = -1;
    bool usedOnPage = false;
    // Code i + 1 reads as texts[i]. It draws the glyph of that one character, or, in a font
    // of shaped text, glyphs[i] of glyphFont, glyphFont's glyph numbers being those that
    // shaping gave, with advances[i] as its width in thousandths of an em.
    std::vector<std::u32string> texts;
    std::vector<uint16_t> glyphs;
    std::vector<int> advances;
    std::shared_ptr<const QRawFont> glyphFont;
    std::map<std::pair<uint16_t, std::u32string>, uint16_t> codes; // by glyph (0 unshaped) and text

    int ObjectCount() const;
};

// The face without spaces, with ",Bold", ",Italic" or ",BoldItalic" for the style, as a
// PDF name's characters.
std::string BaseFontName(const FontListEntry& entry);

class PdfFontList {
public:
    // The face a run's text draws with: its own when installed, else "Arial".
    std::string InstalledFace(const std::string& face) { return IsInstalled(face) ? face : "Arial"; }
    // The entry for a run's face (one that is not installed becomes "Arial"), appended when
    // new and marked as used on this page; returns its index.
    int Use(const std::string& face, bool bold, bool italic, bool composite = false);
    // The composite entries a text (UTF-8) of a run's face draws with, each with its piece of
    // the text, in order: the face's own, and those of the families that draw the
    // characters the face lacks.
    std::vector<std::pair<int, std::string>> UseComposite(const std::string& face, bool bold, bool italic,
                                                          std::string_view utf8);
    // The two-byte codes of a text (UTF-8) in a composite entry, as the hexadecimal digits of
    // a PDF string; a character without a code yet gets the next one.
    std::string CompositeCodes(int index, std::string_view utf8);

    // The composite entry for shaped glyphs of an installed font, under the name of the face
    // the text asks for or of the family drawing in its stead; appended when new.
    int UseShaped(const std::string& face, bool bold, bool italic, const QRawFont& font);
    // The two-byte code of a shaped glyph that reads as text (its width advance), the next
    // one when new.
    std::string ShapedCode(int index, uint16_t glyph, const std::u32string& text, int advance);
    // Whether an installed font's glyphs can be embedded (it has TrueType or CFF outlines).
    bool IsEmbeddable(const QRawFont& font) { return m_coverage.OutlinesOf(font) != Outlines::None; }

    // Whether every character of a text (UTF-32) of a run's face draws with a font whose
    // outlines can be embedded; one that does not is drawn as a picture.
    bool DrawsWithOutlines(const std::string& face, bool bold, bool italic, std::u32string_view text);

    // The families whose outlines could not be embedded, whose text other fonts drew.
    const std::vector<std::string>& ReplacedFonts() const { return m_coverage.Replaced(); }

    std::vector<FontListEntry>& Entries() { return m_entries; }
    const std::vector<FontListEntry>& Entries() const { return m_entries; }
    void Clear();

private:
    bool IsInstalled(const std::string& face);
    // The index of entry's like (a face, style and kind already listed), marked as used on
    // this page; entry itself, appended, when there is none.
    int UseEntry(FontListEntry entry);

    std::vector<FontListEntry> m_entries;
    std::map<std::string, bool> m_installed; // faces asked about in this document
    PdfFontCoverage m_coverage;
};

} // namespace pdf

#include "export/pdf/PdfCompositeFont.h"

#include "export/pdf/PdfDocument.h"
#include "export/pdf/PdfInstalledFont.h"
#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfTrueTypeSubset.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiTypes.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace pdf {

namespace {

std::string Decimal(int64_t v) { return std::to_string(v); }

// The installed font the entry's text draws with: for shaped text the font its glyph
// numbers belong to.
struct ResolvedFont {
    QRawFont raw;
    bool serif = false;
};

ResolvedFont Resolve(const FontListEntry& entry)
{
    const InstalledFont installed = ResolveInstalledFont(entry.face, entry.bold, entry.italic);
    const bool serif = (plat::FamilyBitsOf(installed.family) & 0xF0) == plat::FF_ROMAN;
    if (entry.glyphFont) return {*entry.glyphFont, serif};
    return {QRawFont::fromFont(installed.font), serif};
}

// Glyph 0 (the missing glyph) for code 0, then each code's glyph: the shaped one, or the
// glyph of the code's character, where a character the font has no glyph for shows the
// missing glyph under its own code.
std::vector<uint16_t> GlyphsOf(const QRawFont& raw, const FontListEntry& entry)
{
    std::vector<uint16_t> glyphs{0};
    if (entry.glyphFont) {
        glyphs.insert(glyphs.end(), entry.glyphs.begin(), entry.glyphs.end());
        return glyphs;
    }
    for (const std::u32string& text : entry.texts) {
        const QList<quint32> found =
            raw.isValid() ? raw.glyphIndexesForString(QString::fromStdU32String(text)) : QList<quint32>{};
        glyphs.push_back(found.size() == 1 && found[0] <= 0xFFFF ? static_cast<uint16_t>(found[0]) : 0);
    }
    return glyphs;
}

// Widths in thousandths of an em from the font's own metrics, for a font whose outlines
// cannot be embedded.
std::vector<int> DesignAdvances(QRawFont raw, const std::vector<uint16_t>& glyphs)
{
    std::vector<int> widths(glyphs.size(), 0);
    if (!raw.isValid()) return widths;
    raw.setPixelSize(1000);
    QList<quint32> indexes(glyphs.begin(), glyphs.end());
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < advances.size() && static_cast<size_t>(i) < widths.size(); ++i)
        widths[static_cast<size_t>(i)] = static_cast<int>(advances[i].x());
    return widths;
}

std::string WidthsArray(const std::vector<int>& widths)
{
    std::string text = "[ 0 [";
    for (size_t i = 0; i < widths.size(); ++i) text += (i % 16 == 0 ? "\r\n" : " ") + Decimal(widths[i]);
    return text + " ] ]";
}

// The map from each code back to its text (UTF-16, as the map's strings are); a code whose
// glyph shares its characters with another glyph's reads as nothing.
std::string UnicodeMap(const std::vector<std::u32string>& texts)
{
    std::string map =
        "/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\r\n"
        "/CMapName /Adobe-Identity-UCS def\r\n/CMapType 2 def\r\n"
        "1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange\r\n";
    std::vector<size_t> mapped;
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty()) mapped.push_back(i);
    // A block holds at most 100 entries.
    for (size_t first = 0; first < mapped.size(); first += 100) {
        const size_t last = std::min(mapped.size(), first + 100);
        map += Decimal(static_cast<int64_t>(last - first)) + " beginbfchar\r\n";
        for (size_t k = first; k < last; ++k) {
            std::string unicode;
            for (const char32_t ch : texts[mapped[k]]) {
                if (ch >= 0x10000)
                    unicode += HexCode(0xD800 + ((ch - 0x10000) >> 10)) + HexCode(0xDC00 + ((ch - 0x10000) & 0x3FF));
                else unicode += HexCode(ch);
            }
            map += "<" + HexCode(static_cast<uint32_t>(mapped[k] + 1)) + "> <" + unicode + ">\r\n";
        }
        map += "endbfchar\r\n";
    }
    return map + "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n";
}

} // namespace

void WriteCompositeFont(PdfDocument& document, const FontListEntry& entry, int index)
{
    const ResolvedFont font = Resolve(entry);
    const std::vector<uint16_t> glyphs = GlyphsOf(font.raw, entry);
    const TrueTypeSubset subset = SubsetTrueType(
        [&font](std::string_view tag) {
            if (!font.raw.isValid()) return std::string();
            const QByteArray table = font.raw.fontTable(std::string(tag).c_str());
            return std::string(table.constData(), static_cast<size_t>(table.size()));
        },
        glyphs);
    const bool embedded = !subset.font.empty();
    // Shaped text was placed by the widths it was shaped with.
    std::vector<int> widths = embedded ? subset.advances : DesignAdvances(font.raw, glyphs);
    if (entry.glyphFont && !widths.empty())
        std::copy(entry.advances.begin(), entry.advances.begin() + std::min(entry.advances.size(), widths.size() - 1),
                  widths.begin() + 1);
    const std::string name = (embedded ? SubsetTag(glyphs) + "+" : std::string()) + BaseFontName(entry);
    const int n = entry.firstObject;

    document.WriteObject("<<\r\n/Type /Font\r\n/Subtype /Type0\r\n/Name /F" + Decimal(index) + "\r\n/BaseFont /" +
                             name + "\r\n/Encoding /Identity-H\r\n/DescendantFonts [ " + Decimal(n + 1) +
                             " 0 R ]\r\n/ToUnicode " + Decimal(n + 4) + " 0 R\r\n>>\r\n",
                         n);
    document.WriteObject("<<\r\n/Type /Font\r\n/Subtype /CIDFontType2\r\n/BaseFont /" + name +
                             "\r\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>\r\n"
                             "/FontDescriptor " +
                             Decimal(n + 2) + " 0 R\r\n/CIDToGIDMap /Identity\r\n/W " + WidthsArray(widths) +
                             "\r\n>>\r\n",
                         n + 1);

    // Symbolic: the glyphs are reached by their codes, not by a standard character set.
    const int flags = 4 + (entry.italic ? 64 : 0) + (subset.fixedPitch ? 1 : 0) + (font.serif ? 2 : 0);
    document.WriteObject("<<\r\n/Type /FontDescriptor\r\n/Flags " + Decimal(flags) + "\r\n/FontName /" + name +
                             "\r\n/FontBBox [ " + Decimal(subset.box[0]) + " " + Decimal(subset.box[1]) + " " +
                             Decimal(subset.box[2]) + " " + Decimal(subset.box[3]) + " ]\r\n/ItalicAngle " +
                             Decimal(subset.italicAngle) + "\r\n/Ascent " + Decimal(subset.ascent) + "\r\n/Descent " +
                             Decimal(subset.descent) + "\r\n/CapHeight " + Decimal(subset.capHeight) +
                             "\r\n/StemV 85\r\n" + (embedded ? "/FontFile2 " + Decimal(n + 3) + " 0 R\r\n" : "") +
                             ">>\r\n",
                         n + 2);
    // Without outlines to embed, the program's number still names an object.
    const std::string length = Decimal(static_cast<int64_t>(subset.font.size()));
    document.WriteObject(embedded ? "<<\r\n/Length " + length + "\r\n/Length1 " + length + "\r\n>>\r\nstream\r\n" +
                                        subset.font + "\r\nendstream\r\n"
                                  : std::string("null\r\n"),
                         n + 3);
    const std::string map = UnicodeMap(entry.texts);
    document.WriteObject(
        "<<\r\n/Length " + Decimal(static_cast<int64_t>(map.size())) + "\r\n>>\r\nstream\r\n" + map + "endstream\r\n",
        n + 4);
}

} // namespace pdf

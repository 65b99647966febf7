#include "export/pdf/PdfCompositeFont.h"

#include "export/pdf/PdfCffSubset.h"
#include "export/pdf/PdfDocument.h"
#include "export/pdf/PdfFontMetrics.h"
#include "export/pdf/PdfInstalledFont.h"
#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfTrueTypeSubset.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiTypes.h"

#include <QList>
#include <QLoggingCategory>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcSendoff)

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
            map.append(1, '<').append(HexCode(static_cast<uint32_t>(mapped[k] + 1))).append("> <");
            map.append(unicode).append(">\r\n");
        }
        map += "endbfchar\r\n";
    }
    return map + "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n";
}

// The program a reader draws the entry's glyphs from, how the descendant font reaches them
// and their widths.
struct EmbeddedProgram {
    std::string program;      // empty when nothing could be embedded
    std::string descendant;   // the descendant font's subtype
    std::string fileKey;      // the descriptor's key of the font program
    std::string streamFields; // further entries of the program stream's dictionary
    std::string widths;       // the descendant font's /W array
    std::string name;         // the base font name, with the subset's tag when embedded
    FontMetrics metrics;
    bool fixedPitch = false;
    std::vector<uint16_t> cids; // a CFF font's CID of each code; empty for TrueType (code = glyph)
    bool whole = false;         // the program is the whole font, whose name has no subset tag
};

// Shaped text was placed by the widths it was shaped with.
void TakeShapedAdvances(const FontListEntry& entry, std::vector<int>& widths)
{
    if (entry.glyphFont && !widths.empty())
        std::copy(entry.advances.begin(), entry.advances.begin() + std::min(entry.advances.size(), widths.size() - 1),
                  widths.begin() + 1);
}

EmbeddedProgram TrueTypeProgram(const FontListEntry& entry, const QRawFont& raw, const std::vector<uint16_t>& glyphs)
{
    const TrueTypeSubset subset = SubsetTrueType(FontTablesOf(raw), glyphs);
    EmbeddedProgram program;
    program.program = subset.font;
    program.descendant = "CIDFontType2";
    program.fileKey = "FontFile2";
    program.streamFields = "/Length1 " + Decimal(static_cast<int64_t>(subset.font.size())) + "\r\n";
    std::vector<int> widths = subset.font.empty() ? DesignAdvances(raw, glyphs) : subset.advances;
    TakeShapedAdvances(entry, widths);
    program.widths = WidthsArray(widths);
    std::copy(std::begin(subset.box), std::end(subset.box), std::begin(program.metrics.box));
    program.metrics.ascent = subset.ascent;
    program.metrics.descent = subset.descent;
    program.metrics.capHeight = subset.capHeight;
    program.metrics.italicAngle = subset.italicAngle;
    program.fixedPitch = subset.fixedPitch;
    return program;
}

EmbeddedProgram CffProgram(const FontListEntry& entry, const QRawFont& raw, const std::vector<uint16_t>& glyphs)
{
    const FontTableSource tables = FontTablesOf(raw);
    CffSubset subset = SubsetCff(tables, glyphs);
    // The font's outlines were read as a whole before its text was written; a glyph that
    // keeps the subset from being made leaves the whole program to travel.
    if (subset.program.empty()) {
        const QString fault = QString::fromStdString(subset.fault);
        subset = WholeCff(tables, glyphs);
        qCWarning(lcSendoff).noquote()
            << (subset.program.empty()
                    ? QStringLiteral("the CFF outlines of %1 cannot be embedded (%2; %3)")
                          .arg(raw.familyName(), fault, QString::fromStdString(subset.fault))
                    : QStringLiteral("the CFF outlines of %1 could not be subset (%2); the whole font is embedded")
                          .arg(raw.familyName(), fault));
    }
    EmbeddedProgram program;
    program.program = std::move(subset.program);
    program.whole = subset.whole;
    program.descendant = "CIDFontType0";
    program.fileKey = "FontFile3";
    program.streamFields = std::string("/Subtype /") + (subset.bareCff ? "CIDFontType0C" : "OpenType") + "\r\n";
    program.cids = subset.cids;
    program.cids.resize(glyphs.size(), 0);
    std::vector<int> widths = DesignAdvances(raw, glyphs);
    TakeShapedAdvances(entry, widths);
    // Widths go by CID; a CID shown by several codes keeps the first one's.
    std::map<uint16_t, int> byCid;
    for (size_t code = 0; code < program.cids.size() && code < widths.size(); ++code)
        byCid.emplace(program.cids[code], widths[code]);
    program.widths = "[";
    for (const auto& [cid, width] : byCid) program.widths += "\r\n" + Decimal(cid) + " [ " + Decimal(width) + " ]";
    program.widths += " ]";
    program.metrics = ReadFontMetrics(tables);
    program.fixedPitch = program.metrics.fixedPitch;
    return program;
}

// The map from the entry's codes to the CIDs that show them.
std::string CodeToCidMap(const std::vector<uint16_t>& cids)
{
    std::string map =
        "/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\r\n"
        "/CMapName /Vellumix-Codes def\r\n/CMapType 1 def\r\n"
        "1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange\r\n";
    // A block holds at most 100 entries.
    for (size_t first = 0; first < cids.size(); first += 100) {
        const size_t last = std::min(cids.size(), first + 100);
        map += Decimal(static_cast<int64_t>(last - first)) + " begincidchar\r\n";
        for (size_t code = first; code < last; ++code)
            map.append(1, '<')
                .append(HexCode(static_cast<uint32_t>(code)))
                .append("> ")
                .append(Decimal(cids[code]))
                .append("\r\n");
        map += "endcidchar\r\n";
    }
    return map + "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n";
}

} // namespace

void WriteCompositeFont(PdfDocument& document, const FontListEntry& entry, int index)
{
    const ResolvedFont font = Resolve(entry);
    const std::vector<uint16_t> glyphs = GlyphsOf(font.raw, entry);
    const EmbeddedProgram program =
        entry.cff ? CffProgram(entry, font.raw, glyphs) : TrueTypeProgram(entry, font.raw, glyphs);
    const bool embedded = !program.program.empty();
    const std::string name =
        (embedded && !program.whole ? SubsetTag(glyphs) + "+" : std::string()) + BaseFontName(entry);
    const int n = entry.firstObject;
    const std::string system = "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";

    document.WriteObject("<<\r\n/Type /Font\r\n/Subtype /Type0\r\n/Name /F" + Decimal(index) + "\r\n/BaseFont /" +
                             name + "\r\n/Encoding " + (entry.cff ? Decimal(n + 5) + " 0 R" : "/Identity-H") +
                             "\r\n/DescendantFonts [ " + Decimal(n + 1) + " 0 R ]\r\n/ToUnicode " + Decimal(n + 4) +
                             " 0 R\r\n>>\r\n",
                         n);
    document.WriteObject("<<\r\n/Type /Font\r\n/Subtype /" + program.descendant + "\r\n/BaseFont /" + name + "\r\n" +
                             system + "\r\n/FontDescriptor " + Decimal(n + 2) + " 0 R\r\n" +
                             (entry.cff ? "" : "/CIDToGIDMap /Identity\r\n") + "/W " + program.widths + "\r\n>>\r\n",
                         n + 1);

    // Symbolic: the glyphs are reached by their codes, not by a standard character set.
    const FontMetrics& m = program.metrics;
    const int flags = 4 + (entry.italic ? 64 : 0) + (program.fixedPitch ? 1 : 0) + (font.serif ? 2 : 0);
    document.WriteObject("<<\r\n/Type /FontDescriptor\r\n/Flags " + Decimal(flags) + "\r\n/FontName /" + name +
                             "\r\n/FontBBox [ " + Decimal(m.box[0]) + " " + Decimal(m.box[1]) + " " +
                             Decimal(m.box[2]) + " " + Decimal(m.box[3]) + " ]\r\n/ItalicAngle " +
                             Decimal(m.italicAngle) + "\r\n/Ascent " + Decimal(m.ascent) + "\r\n/Descent " +
                             Decimal(m.descent) + "\r\n/CapHeight " + Decimal(m.capHeight) + "\r\n/StemV 85\r\n" +
                             (embedded ? "/" + program.fileKey + " " + Decimal(n + 3) + " 0 R\r\n" : "") + ">>\r\n",
                         n + 2);
    // Without outlines to embed, the program's number still names an object.
    const std::string length = Decimal(static_cast<int64_t>(program.program.size()));
    document.WriteObject(embedded ? "<<\r\n/Length " + length + "\r\n" + program.streamFields + ">>\r\nstream\r\n" +
                                        program.program + "\r\nendstream\r\n"
                                  : std::string("null\r\n"),
                         n + 3);
    const std::string map = UnicodeMap(entry.texts);
    document.WriteObject(
        "<<\r\n/Length " + Decimal(static_cast<int64_t>(map.size())) + "\r\n>>\r\nstream\r\n" + map + "endstream\r\n",
        n + 4);
    if (!entry.cff) return;
    const std::string codes = CodeToCidMap(program.cids);
    document.WriteObject("<<\r\n/Type /CMap\r\n/CMapName /Vellumix-Codes\r\n" + system + "\r\n/Length " +
                             Decimal(static_cast<int64_t>(codes.size())) + "\r\n>>\r\nstream\r\n" + codes +
                             "endstream\r\n",
                         n + 5);
}

} // namespace pdf

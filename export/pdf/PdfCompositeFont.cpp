#include "export/pdf/PdfCompositeFont.h"

#include "export/pdf/PdfCMap.h"
#include "export/pdf/PdfCffSubset.h"
#include "export/pdf/PdfDictionary.h"
#include "export/pdf/PdfDocument.h"
#include "export/pdf/PdfFontMetrics.h"
#include "export/pdf/PdfInstalledFont.h"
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

// The dominant width of the glyphs' vertical stems, which a descriptor must state. Neither
// TrueType nor CFF fonts record it; readers use it only to fit a substitute font when the
// outlines are missing, so every font states that of a regular weight.
constexpr int kStemWidth = 85;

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
    for (size_t i = 0; i < widths.size(); ++i) text += (i % 16 == 0 ? "\r\n" : " ") + std::to_string(widths[i]);
    return text + " ] ]";
}

// The map from each code back to its text; a code whose glyph shares its characters with
// another glyph's reads as nothing.
std::string UnicodeMap(const std::vector<std::u32string>& texts)
{
    std::vector<std::pair<uint16_t, std::string>> entries;
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty()) entries.emplace_back(static_cast<uint16_t>(i + 1), Utf16Hex(texts[i]));
    return CMapProgram(CMapKind::ToUnicode, entries);
}

// The program a reader draws the entry's glyphs from, how the descendant font reaches them
// and their widths.
struct EmbeddedProgram {
    std::string program;      // empty when nothing could be embedded
    std::string descendant;   // the descendant font's subtype
    std::string fileKey;      // the descriptor's key of the font program
    PdfDictionary streamFields; // the program stream's entries besides its length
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
    program.streamFields.Integer("Length1", static_cast<int64_t>(subset.font.size()));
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
    program.streamFields.Name("Subtype", subset.bareCff ? "CIDFontType0C" : "OpenType");
    program.cids = subset.cids;
    program.cids.resize(glyphs.size(), 0);
    std::vector<int> widths = DesignAdvances(raw, glyphs);
    TakeShapedAdvances(entry, widths);
    // Widths go by CID; a CID shown by several codes keeps the first one's.
    std::map<uint16_t, int> byCid;
    for (size_t code = 0; code < program.cids.size() && code < widths.size(); ++code)
        byCid.emplace(program.cids[code], widths[code]);
    program.widths = "[";
    for (const auto& [cid, width] : byCid) program.widths += "\r\n" + std::to_string(cid) + " [ " + std::to_string(width) + " ]";
    program.widths += " ]";
    program.metrics = ReadFontMetrics(tables);
    program.fixedPitch = program.metrics.fixedPitch;
    return program;
}

// The map from the entry's codes to the CIDs that show them.
std::string CodeToCidMap(const std::vector<uint16_t>& cids)
{
    std::vector<std::pair<uint16_t, std::string>> entries;
    for (size_t code = 0; code < cids.size(); ++code)
        entries.emplace_back(static_cast<uint16_t>(code), std::to_string(cids[code]));
    return CMapProgram(CMapKind::CodeToCid, entries);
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
    const std::string system = "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";

    // The font's own number was taken when a page first named it; the rest are taken now.
    const int descendant = document.TakeObjectNumbers(1);
    const int descriptor = document.TakeObjectNumbers(1);
    const int toUnicode = document.TakeObjectNumbers(1);
    const int outlines = embedded ? document.TakeObjectNumbers(1) : 0;
    const int codeMap = entry.cff ? document.TakeObjectNumbers(1) : 0;

    PdfDictionary type0;
    type0.Name("Type", "Font").Name("Subtype", "Type0").Name("Name", "F" + std::to_string(index)).Name("BaseFont", name);
    if (entry.cff) type0.Reference("Encoding", codeMap);
    else type0.Name("Encoding", "Identity-H");
    type0.Value("DescendantFonts", "[ " + std::to_string(descendant) + " 0 R ]").Reference("ToUnicode", toUnicode);
    document.WriteObject(type0.Text(), entry.firstObject);

    PdfDictionary cidFont;
    cidFont.Name("Type", "Font")
        .Name("Subtype", program.descendant)
        .Name("BaseFont", name)
        .Value("CIDSystemInfo", system)
        .Reference("FontDescriptor", descriptor);
    if (!entry.cff) cidFont.Name("CIDToGIDMap", "Identity");
    cidFont.Value("W", program.widths);
    document.WriteObject(cidFont.Text(), descendant);

    // Symbolic: the glyphs are reached by their codes, not by a standard character set.
    const FontMetrics& m = program.metrics;
    const int flags = 4 + (entry.italic ? 64 : 0) + (program.fixedPitch ? 1 : 0) + (font.serif ? 2 : 0);
    PdfDictionary description;
    description.Name("Type", "FontDescriptor")
        .Integer("Flags", flags)
        .Name("FontName", name)
        .Integers("FontBBox", {m.box[0], m.box[1], m.box[2], m.box[3]})
        .Integer("ItalicAngle", m.italicAngle)
        .Integer("Ascent", m.ascent)
        .Integer("Descent", m.descent)
        .Integer("CapHeight", m.capHeight)
        .Integer("StemV", kStemWidth);
    if (embedded) description.Reference(program.fileKey, outlines);
    document.WriteObject(description.Text(), descriptor);

    if (embedded) WriteStream(document, outlines, program.streamFields, program.program);
    WriteStream(document, toUnicode, {}, UnicodeMap(entry.texts));
    if (!entry.cff) return;
    PdfDictionary codes;
    codes.Name("Type", "CMap").Name("CMapName", kCodeToCidMapName).Value("CIDSystemInfo", system);
    WriteStream(document, codeMap, codes, CodeToCidMap(program.cids));
}

} // namespace pdf

/*
 * Turns a linked list of paragraphs and their runs into one RTF document, returned as a string or
 * written to an archive. A writer object serves a single call: it first walks the whole model to
 * collect fonts and colours, then builds the body, and last joins header, font table, colour table
 * and body. The body refers to fonts and colours by number, so both lists have to be filled before
 * the tables are written. Installed-font lookups go through one cache that these steps share.
 */
#include "objects/text/TextModelRtfWriter.h"

#include "common/ResourceStrings.h"
#include "objects/text/TextModel.h"
#include "objects/text/TextModelLayout.h"
#include "platform/archive/Archive.h"
#include "platform/core/CodePage.h"
#include "platform/gdi/FontResolver.h"
#include "platform/richtext/RtfEscape.h"

#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr UINT kDefaultFaceString = 40041;
constexpr int kFaceBytes = 31;
constexpr int kGb2312Charset = 134;
// Runs name this entry by its number for double-byte text, so the font table lists it even when no
// run asks for the face.
constexpr int kSimSunNumber = 15;
constexpr int kVerticalSimSunNumber = 20;
// A face no installed font matches gets a neutral record: no family, the default set.
constexpr int kUnmatchedCharset = 1;
// The panose classification in the OS/2 table: ten bytes at offset 32.
constexpr int kPanoseOffset = 32;
constexpr int kPanoseSize = 10;

constexpr char kHeader[] = "{\\rtf1\\ansi\\ansicpg936\\uc2 \\deff0\\deflang1033\\deflangfe2052";
// \pard and \plain reset paragraph and character properties, so a paragraph takes nothing over
// from the one before. The alignment and margin keywords must follow this string, or the reset
// would undo them.
constexpr char kParagraphOpening[] = "\\pard\\plain \\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright";

// One font table entry; number is the N of \fN. The face is plain text, or for the two fixed
// SimSun entries RTF escapes ready to write. The same face with two types makes two entries.
struct WrittenFont {
    int number = 0;
    std::string face;
    int32_t type = kFontTypeScalable;
};

// An installed-font lookup: the face and type finally used, and the record found.
struct ResolvedFont {
    std::string face;
    int32_t type = kFontTypeScalable;
    textmodel::InstalledFont installed;
};

bool IsAscii(std::string_view text)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether code page 936 writes one of the characters in two bytes (GBK lead bytes are
// 0x81-0xFE; every single-byte character is ASCII or the euro sign's 0x80).
bool HoldsDoubleByteCharacter(std::string_view utf8)
{
    if (IsAscii(utf8)) return false;
    const std::string gbk = plat::Utf8ToCodePage(utf8, 936);
    return std::any_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x81; });
}

// Each character outside ASCII as \uN? (N a signed UTF-16 unit, as RTF has it).
void AppendUnicodeEscapes(std::string& out, std::string_view utf8, bool escapeSyntax)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The loop goes by UTF-16 unit, so a character beyond U+FFFF gives two escapes: U+1F600 is
    // written as the units 0xD83D and 0xDE00, each with its own "?".
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (c < 0x80) {
            if (escapeSyntax && (c == '\\' || c == '{' || c == '}')) out += '\\';
            out += static_cast<char>(c);
        } else {
            plat::AppendRtfUnicode(out, c, "?");
        }
    }
}

// The classification of the family's regular face, whichever style the lookup met first.
std::string PanoseDigits(plat::LogFont font)
{
    font.lfWeight = plat::FW_NORMAL;
    font.lfItalic = 0;
    const plat::FontInstance instance = plat::MakeFontInstance(font, 2048);
    const QRawFont raw = QRawFont::fromFont(instance.font);
    if (!raw.isValid()) return {};
    const QByteArray os2 = raw.fontTable("OS/2");
    // A table shorter than 42 bytes has no complete classification. The result is then empty, as
    // for a font that can't be loaded; otherwise it is 20 hexadecimal digits.
    if (os2.size() < kPanoseOffset + kPanoseSize) return {};
    std::string digits;
    char hex[3];
    for (int i = 0; i < kPanoseSize; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(os2[kPanoseOffset + i]));
        digits += hex;
    }
    return digits;
}

const char* FamilyKeyword(uint8_t pitchAndFamily)
{
    // The family sits in the high four bits: 0x22 masks to 0x20 and gives \fswiss, whatever the
    // pitch bits hold.
    switch (pitchAndFamily & 0xF0) {
    case 0x10: return "\\froman";
    case 0x20: return "\\fswiss";
    case 0x30: return "\\fmodern";
    case 0x40: return "\\fscript";
    case 0x50: return "\\fdecor";
    default: return "\\fnill";
    }
}

const char* PitchKeyword(uint8_t pitchAndFamily)
{
    // The pitch sits in the low four bits: 0x22 masks to 2 and gives \fprq2, as does any value
    // above 1.
    switch (pitchAndFamily & 0x0F) {
    case 0: return "\\fprq0";
    case 1: return "\\fprq1";
    default: return "\\fprq2";
    }
}

const char* AlignmentKeyword(int32_t alignment)
{
    // Values other than 0, 1 and 2, negative ones included, are written as justified.
    switch (alignment) {
    case 0: return "\\qc";
    case 1: return "\\ql";
    case 2: return "\\qr";
    default: return "\\qj";
    }
}

// The state of one call: font and colour lists, and the font lookups made so far.
class ModelRtfWriter {
public:
    explicit ModelRtfWriter(const TextLayoutSettings& settings) : m_settings(settings) {}

    std::string Write(const TextParagraph* model)
    {
        BuildLists(model);
        // The body is built apart from the tables but placed after them, since a reader must know
        // the fonts and colours before it meets their numbers. A null model leaves it empty and
        // still gives a closed document.
        std::string body;
        for (const TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next)
            AppendParagraph(body, *paragraph, paragraph == model);
        std::string out = kHeader;
        AppendFontTable(out);
        AppendColourTable(out);
        out += '\n';
        out += body;
        out += '}';
        return out;
    }

private:
    static std::string FaceOf(const RunFormat& format)
    {
        // The length is bounded by the array, so a face that fills it without a terminator is not
        // read past its end.
        return std::string(format.face, strnlen(format.face, sizeof format.face));
    }

    // Installed-font lookups are costly (they enumerate families), so each (face, type)
    // is looked up once per call.
    const ResolvedFont& Resolve(const std::string& face, int32_t type)
    {
        // The key keeps the face and type as asked for, while the lookup may put others into the
        // record. References to map elements survive later insertions, so callers can hold one
        // result while they look up another.
        auto key = std::make_pair(face, type);
        auto found = m_lookups.find(key);
        if (found != m_lookups.end()) return found->second;
        ResolvedFont resolved{face, type, {}};
        resolved.installed = textmodel::FindInstalledFont(m_settings.defaultFormat, resolved.face, resolved.type);
        return m_lookups.emplace(std::move(key), std::move(resolved)).first->second;
    }

    const WrittenFont* FindEntry(const std::string& face, int32_t type) const
    {
        for (const WrittenFont& entry : m_fonts)
            if (entry.type == type && entry.face == face) return &entry;
        return nullptr;
    }

    // The entry of a format's face as installed; a face no family has takes the fallback.
    const WrittenFont& EntryFor(const RunFormat& format)
    {
        const ResolvedFont& resolved = Resolve(FaceOf(format), format.fontType);
        if (const WrittenFont* entry = FindEntry(resolved.face, resolved.type)) return *entry;
        // Adding an entry can move the vector's storage, so a reference returned earlier must not
        // be used after this. While runs are written nothing is added, because BuildLists has
        // already passed the same formats through here.
        m_fonts.push_back({++m_lastNumber, resolved.face, resolved.type});
        return m_fonts.back();
    }

    int ColourIndex(uint32_t colour)
    {
        // The size is read before the push, so a new colour gets the position it is about to take;
        // a known one keeps its own. The colours 0, 0xFF, 0 give 0, 1, 0.
        auto [it, added] = m_colourIndex.emplace(colour, static_cast<int>(m_colours.size()));
        if (added) m_colours.push_back(colour);
        return it->second;
    }

    void BuildLists(const TextParagraph* model)
    {
        char face[kFaceBytes + 1] = {};
        LoadResourceString(kDefaultFaceString, face, sizeof face);
        m_fonts = {{0, face, kFontTypeScalable},
                   {kSimSunNumber, "\\'cb\\'ce\\'cc\\'e5", kFontTypeScalable},
                   {kVerticalSimSunNumber, "@\\'cb\\'ce\\'cc\\'e5", kFontTypeScalable}};
        // If the default format's face is already listed, the first further face is numbered 21.
        m_lastNumber = kVerticalSimSunNumber;
        // The default format numbers 1 when it is new; runs follow on from the last number.
        const ResolvedFont& fallback = Resolve(FaceOf(m_settings.defaultFormat), m_settings.defaultFormat.fontType);
        if (!FindEntry(fallback.face, fallback.type)) {
            m_fonts.push_back({1, fallback.face, fallback.type});
            m_lastNumber = 1;
        }
        // Black always comes first, so the colour table has an entry even for a model without
        // runs.
        ColourIndex(0);
        for (const TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next)
            for (const TextRun* run = paragraph->firstRun; run; run = run->next) {
                EntryFor(run->format);
                ColourIndex(run->format.colour);
            }
    }

    void AppendParagraph(std::string& out, const TextParagraph& paragraph, bool first)
    {
        out += kParagraphOpening;
        out += AlignmentKeyword(m_settings.horizontalAlignment);
        if (m_settings.leftMargin > 0) out += "\\li" + std::to_string(m_settings.leftMargin);
        if (m_settings.rightMargin > 0) out += "\\ri" + std::to_string(m_settings.rightMargin);
        if (m_settings.paragraphSpacing > 0) out += "\\sa" + std::to_string(m_settings.paragraphSpacing);
        if (first && m_settings.ruled == 1) {
            // Widened to 64 bits so that the subtraction can't overflow. With a caption from 100
            // to 600 and a paragraph spacing of 20, the first line is indented by 520.
            const int64_t indent =
                int64_t{m_settings.caption.right} - m_settings.caption.left + m_settings.paragraphSpacing;
            out += "\\fi" + std::to_string(indent);
        }
        for (const TextRun* run = paragraph.firstRun; run; run = run->next) AppendRun(out, paragraph.text, *run);
        out += '\n';
        // \par separates paragraphs rather than ending them: three paragraphs get two, and the
        // last one gets none.
        if (paragraph.next) out += "\\par\n";
    }

    void AppendRun(std::string& out, const std::string& text, const TextRun& run)
    {
        const int64_t length = static_cast<int64_t>(text.size());
        // Run limits are byte offsets into the paragraph's text and are forced into order here, or
        // substr could throw or take too much. In a text of 5 bytes, 3 to 9 becomes 3 to 5, and 4
        // to 2 becomes the empty 4 to 4.
        const int64_t start = std::clamp<int64_t>(run.start, 0, length);
        const int64_t end = std::clamp<int64_t>(run.end, start, length);
        const std::string_view runText = std::string_view(text).substr(start, end - start);
        const RunFormat& format = run.format;

        // RTF counts font size in half points, so 12 points become \fs24. The group keeps these
        // properties from reaching the next run.
        out += "\n{\\fs" + std::to_string(int64_t{format.points} * 2);
        // One is added because the table starts with an empty entry 0: black, at position 0 in the
        // list, is \cf1.
        out += "\\cf" + std::to_string(ColourIndex(format.colour) + 1);
        if (format.weight > 400) out += "\\b";
        if (format.italic) out += "\\i";
        if (format.underline) out += "\\ul";
        out += "\\kerning0";

        const WrittenFont& entry = EntryFor(format);
        const ResolvedFont& resolved = Resolve(FaceOf(format), format.fontType);
        const int charset = resolved.installed.found ? resolved.installed.font.lfCharSet : kUnmatchedCharset;
        const std::string number = std::to_string(entry.number);
        // A face without the GB2312 set keeps the single-byte text, while double-byte characters
        // are sent to the SimSun entry. The space at the end of either form closes the keyword, so
        // the ASCII text "5" after \f2 isn't read as \f25.
        if (charset != kGb2312Charset && HoldsDoubleByteCharacter(runText))
            out += "\\loch\\af" + number + "\\hich\\af" + number + "\\dbch\\f" + std::to_string(kSimSunNumber) + ' ';
        else out += "\\f" + number + ' ';
        AppendRunText(out, runText);
        out += '}';
    }

    static void AppendRunText(std::string& out, std::string_view text)
    {
        if (!IsAscii(text)) {
            out += "\\uc1";
            AppendUnicodeEscapes(out, text, true);
            return;
        }
        for (const char c : text) {
            if (c == '\\' || c == '{' || c == '}') out += '\\';
            out += c;
        }
    }

    void AppendFontTable(std::string& out)
    {
        out += "\n\n{\\fonttbl";
        for (const WrittenFont& entry : m_fonts) {
            const ResolvedFont& resolved = Resolve(entry.face, m_settings.defaultFormat.fontType);
            const bool found = resolved.installed.found;
            const uint8_t pitchAndFamily = found ? resolved.installed.font.lfPitchAndFamily : 0;
            const int charset = found ? resolved.installed.font.lfCharSet : kUnmatchedCharset;
            out += "\n{\\f" + std::to_string(entry.number);
            out += FamilyKeyword(pitchAndFamily);
            out += "\\fcharset" + std::to_string(charset);
            out += PitchKeyword(pitchAndFamily);
            out += "{\\*\\panose ";
            // The panose group is written even for an unmatched face, but then stays empty.
            if (found) out += Panose(resolved.face, resolved.installed.font);
            out += '}';
            out += entry.type == kFontTypeScalable ? "{\\*\\fontemb\\fttruetype}" : "{\\*\\fontemb\\ftnil}";
            // The fixed SimSun entries hold their escapes already; other faces are written
            // as they are, a face outside ASCII character by character as \uN?.
            if (IsAscii(entry.face)) {
                out += entry.face;
            } else {
                out += "\\uc1";
                AppendUnicodeEscapes(out, entry.face, false);
            }
            out += ";}";
        }
        out += '}';
    }

    const std::string& Panose(const std::string& face, const plat::LogFont& font)
    {
        // Reading the classification loads a font, so it is done once per face. An empty result is
        // kept too and not tried again.
        auto found = m_panose.find(face);
        if (found == m_panose.end()) found = m_panose.emplace(face, PanoseDigits(font)).first;
        return found->second;
    }

    void AppendColourTable(std::string& out) const
    {
        // The lone semicolon is entry 0, the automatic colour, which shifts the listed colours up
        // by one.
        out += "\n\n{\\colortbl;";
        for (const uint32_t colour : m_colours) {
            // Red is the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. The top byte
            // is not written, though it does count when colours are compared for the list.
            out += "\n\\red" + std::to_string(colour & 0xFF);
            out += "\\green" + std::to_string((colour >> 8) & 0xFF);
            out += "\\blue" + std::to_string((colour >> 16) & 0xFF) + ';';
        }
        out += "\n}\n";
    }

    // Held by reference, so the settings must outlive the writer.
    const TextLayoutSettings& m_settings;
    std::vector<WrittenFont> m_fonts;
    int m_lastNumber = kVerticalSimSunNumber;
    std::vector<uint32_t> m_colours;
    std::unordered_map<uint32_t, int> m_colourIndex;
    std::map<std::pair<std::string, int32_t>, ResolvedFont> m_lookups;
    std::map<std::string, std::string> m_panose;
};

} // namespace

std::string ModelToRtf(const TextParagraph* model, const TextLayoutSettings& settings)
{
    // A new writer for each call keeps numbers and lookups of one document out of the next.
    return ModelRtfWriter(settings).Write(model);
}

void WriteModelAsRtf(plat::Archive& archive, TextParagraph** model, const TextLayoutSettings& settings, int flag)
{
    // A null pointer and a pointer to a null model both give a document with tables but no
    // paragraphs. The text is complete before anything is written, because the count has to go
    // first.
    const std::string rtf = ModelToRtf(model ? *model : nullptr, settings);
    if (flag == 0) archive << static_cast<int32_t>(rtf.size());
    archive.Write(rtf.data(), rtf.size());
}

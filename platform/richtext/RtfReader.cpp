#include "platform/richtext/RtfReader.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfTables.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace plat {

namespace {

constexpr double kMinPoints = 1;
constexpr double kMaxPoints = 1638;

enum class Destination { Text, Skip, FontTable, ColourTable };

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1; // -1: the default font
    int halfPoints = 24;
    int colour = 0;

    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    int lineSpacing = 0, lineMultiple = 0;
    bool bullet = false;

    bool operator==(const ParaState&) const = default;
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
};

struct FontTableEntry {
    QString face;
    uint32_t codePage = 0;
    int charset = -1;        // -1: the table named none
    int pitchAndFamily = -1; // -1: the table named neither family nor pitch
};

// A character format built for a character state, with the font-table entry and colour the
// state named when it was built.
struct KeptFormat {
    bool valid = false;
    CharState chars;
    QString face;
    int charset = -1;
    int pitchAndFamily = -1;
    QColor colour;
    QTextCharFormat format;
};

// The character a control word stands for; 0 for any other word.
char16_t CharacterOf(RtfWord word)
{
    switch (word) {
    case RtfWord::Tab:
    case RtfWord::Cell: return u'\t';
    case RtfWord::Line: return 0x2028;
    case RtfWord::EmDash: return 0x2014;
    case RtfWord::EnDash: return 0x2013;
    case RtfWord::Bullet: return 0x2022;
    case RtfWord::LeftQuote: return 0x2018;
    case RtfWord::RightQuote: return 0x2019;
    case RtfWord::LeftDoubleQuote: return 0x201c;
    case RtfWord::RightDoubleQuote: return 0x201d;
    case RtfWord::EmSpace: return 0x2003;
    case RtfWord::EnSpace: return 0x2002;
    default: return 0;
    }
}

// Destinations that hold no body text, skipped even without \*.
bool IsSkippedDestination(RtfWord word)
{
    switch (word) {
    case RtfWord::FieldInstruction:
    case RtfWord::ListText:
    case RtfWord::Object:
    case RtfWord::NumberingText:
    case RtfWord::Private:
    case RtfWord::NonShapePicture: return true;
    default: return IsRtfTextlessDestination(word);
    }
}

class Reader {
public:
    Reader(std::string_view bytes, QTextDocument* document)
        : m_in(bytes), m_cursor(document), m_ansiCodePage(SystemCodePage())
    {
    }

    RtfReadResult Read(size_t start)
    {
        m_pos = start;
        m_cursor.document()->clear();
        m_cursor = QTextCursor(m_cursor.document());
        // Reading replaces the whole content, whose undo history the clear above dropped:
        // recording every paragraph and run to undo the read would only cost memory.
        QTextDocument* document = m_cursor.document();
        const bool undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        // One edit: the layout runs once at the end rather than after every run of text.
        m_cursor.beginEditBlock();
        Parse();
        FlushText();
        Finish();
        m_cursor.endEditBlock();
        document->setUndoRedoEnabled(undo);
        return m_result;
    }

private:
    bool Fail(std::string message, size_t offset)
    {
        m_result.ok = false;
        m_result.message = std::move(message);
        m_result.offset = static_cast<int64_t>(offset);
        return false;
    }

    void Parse()
    {
        m_result.ok = true;
        RtfTokenizer tokens(m_in, {.maxDepth = kMaxRtfGroupDepth}, m_pos);
        for (;;) {
            const RtfToken token = tokens.Next();
            const RtfWord word = token.kind == RtfToken::Word ? FindRtfWord(token.name).id : RtfWord::Unknown;
            TakeTableToken(token, word);
            switch (token.kind) {
            case RtfToken::End:
                Fail("unexpected end of RTF with " + std::to_string(tokens.Depth()) + " groups open", m_in.size());
                return;
            case RtfToken::Error: Damage(token); return;
            case RtfToken::GroupOpen:
                FlushText();
                m_stack.push_back(m_state);
                break;
            case RtfToken::GroupClose:
                FlushText();
                // The document's group is closed: the rest is padding. Its state stays, so a last
                // paragraph without \par keeps its properties.
                if (tokens.Depth() == 0) {
                    m_stack.pop_back();
                    return;
                }
                m_state = m_stack.back();
                m_stack.pop_back();
                break;
            case RtfToken::Word: Keyword(word, token.hasParameter, token.parameter); break;
            case RtfToken::Symbol: ControlSymbol(token.name[0]); break;
            case RtfToken::HexByte: Byte(token.byte); break;
            case RtfToken::Text: Bytes(token.text); break;
            case RtfToken::Unicode: Unit(static_cast<char16_t>(static_cast<uint16_t>(token.parameter))); break;
            // Binary data is skipped whatever the destination, never read as RTF.
            case RtfToken::Binary:
            case RtfToken::LineEnd: break;
            }
        }
    }

    // The tables are read as they come, outside skipped destinations, so a table named after
    // text changes the text that follows; an entry of a font number named before replaces it.
    void TakeTableToken(const RtfToken& token, RtfWord word)
    {
        const bool group = token.kind == RtfToken::GroupOpen || token.kind == RtfToken::GroupClose;
        if (!group && m_state.destination == Destination::Skip) return;
        m_tables.Take(token, word);
        const RtfTables& tables = m_tables.Tables();
        for (; m_fontsTaken < tables.fonts.size(); ++m_fontsTaken) {
            const RtfFontEntry& entry = tables.fonts[m_fontsTaken];
            if (entry.numbered && entry.number >= 0) m_fonts.insert_or_assign(entry.number, FontOf(entry));
        }
        for (; m_coloursTaken < tables.colours.size(); ++m_coloursTaken) {
            const RtfColourEntry& colour = tables.colours[m_coloursTaken];
            m_colours.push_back(colour.automatic ? QColor() : QColor(colour.red, colour.green, colour.blue));
        }
    }

    FontTableEntry FontOf(const RtfFontEntry& entry) const
    {
        FontTableEntry font;
        if (entry.charset >= 0) font.charset = std::clamp(entry.charset, 0, 255);
        if (entry.family >= 0 || entry.pitch >= 0)
            font.pitchAndFamily = std::max(entry.family, 0) | (entry.pitch >= 0 ? std::clamp(entry.pitch, 0, 3) : 0);
        // A table entry without a character set is the default set (1).
        font.codePage = CodePageOfRtfCharset(font.charset < 0 ? 1 : font.charset, m_ansiCodePage);
        font.face = QString::fromStdString(RtfFontNameUtf8(entry, m_ansiCodePage)).trimmed();
        return font;
    }

    void Damage(const RtfToken& token)
    {
        switch (token.fault) {
        case RtfToken::BadHexDigit:
            if (token.end < m_in.size()) Fail("invalid hexadecimal digit", token.end);
            else Fail("unexpected end of RTF in a hexadecimal escape", token.offset);
            break;
        case RtfToken::TooDeep:
            Fail("groups nested deeper than " + std::to_string(kMaxRtfGroupDepth), token.offset);
            break;
        case RtfToken::GroupNotOpen: Fail("a group closes that was never opened", token.offset); break;
        case RtfToken::BackslashAtEnd:
        case RtfToken::NoFault: Fail("unexpected end of RTF after a backslash", token.offset); break;
        }
    }

    void ControlSymbol(char c)
    {
        if (c == '*') {
            FlushText();
            m_state.destination = Destination::Skip;
        } else if (c == '\\' || c == '{' || c == '}') {
            Byte(static_cast<unsigned char>(c));
        } else if (c == '~') {
            Unit(0x00a0);
        } else if (c == '_') {
            Unit(0x2011);
        } else if (c == '\r' || c == '\n') {
            Keyword(RtfWord::Paragraph, false, 0);
        }
    }

    // Plain bytes between control words and group marks, and escaped bytes: only body text
    // is kept here, the tables being read by the table reader.
    void Bytes(std::string_view bytes)
    {
        if (m_state.destination == Destination::Text) TextBytes(bytes);
    }

    void Byte(unsigned char byte) { Bytes(std::string_view(reinterpret_cast<const char*>(&byte), 1)); }

    // Body text in the current font's code page.
    void TextBytes(std::string_view bytes)
    {
        if (bytes.empty()) return;
        const uint32_t codePage = CurrentCodePage();
        if (codePage != m_pendingCodePage) {
            DecodeBytes();
            m_pendingCodePage = codePage;
        }
        m_bytes += bytes;
    }

    void Unit(char16_t unit)
    {
        if (m_state.destination != Destination::Text) return;
        DecodeBytes();
        m_text += QChar(unit);
    }

    void Keyword(RtfWord word, bool hasParameter, int parameter)
    {
        CharState& chars = m_state.chars;
        ParaState& para = m_state.para;
        const bool on = !hasParameter || parameter != 0;
        if (m_state.destination == Destination::Skip) return;
        if (const char16_t character = CharacterOf(word)) {
            Unit(character);
            return;
        }
        switch (word) {
        case RtfWord::AnsiCodePage:
            if (hasParameter && parameter > 0) {
                m_ansiCodePage = static_cast<uint32_t>(parameter);
                return;
            }
            break;
        case RtfWord::FontTable: m_state.destination = Destination::FontTable; return;
        case RtfWord::ColourTable: m_state.destination = Destination::ColourTable; return;
        default:
            if (IsSkippedDestination(word)) {
                FlushText();
                m_state.destination = Destination::Skip;
                return;
            }
            break;
        }
        if (m_state.destination != Destination::Text) return;
        FlushText();
        switch (word) {
        // Table rows, pages and sections of pasted text end paragraphs too.
        case RtfWord::Paragraph:
        case RtfWord::Row:
        case RtfWord::Page:
        case RtfWord::Section: EndParagraph(); break;
        case RtfWord::DefaultFont: m_defaultFont = parameter; break;
        case RtfWord::Plain: chars = CharState{}; break;
        case RtfWord::ParagraphDefaults: para = ParaState{}; break;
        case RtfWord::Bold: chars.bold = on; break;
        case RtfWord::Italic: chars.italic = on; break;
        case RtfWord::Underline:
        case RtfWord::UnderlineDotted:
        case RtfWord::UnderlineDouble:
        case RtfWord::UnderlineWords:
        case RtfWord::UnderlineDash:
        case RtfWord::UnderlineWave:
        case RtfWord::UnderlineThick: chars.underline = on; break;
        case RtfWord::UnderlineNone: chars.underline = false; break;
        case RtfWord::Strike:
        case RtfWord::StrikeDouble: chars.strike = on; break;
        case RtfWord::Font: chars.font = parameter; break;
        case RtfWord::FontSize: chars.halfPoints = parameter; break;
        case RtfWord::ColourIndex: chars.colour = parameter; break;
        case RtfWord::AlignLeft: para.align = Qt::AlignLeft; break;
        case RtfWord::AlignCentre: para.align = Qt::AlignHCenter; break;
        case RtfWord::AlignRight: para.align = Qt::AlignRight; break;
        case RtfWord::AlignJustify: para.align = Qt::AlignJustify; break;
        case RtfWord::LeftIndent: para.left = parameter; break;
        case RtfWord::RightIndent: para.right = parameter; break;
        case RtfWord::FirstIndent: para.first = parameter; break;
        case RtfWord::SpaceBefore: para.before = parameter; break;
        case RtfWord::SpaceAfter: para.after = parameter; break;
        case RtfWord::LineSpacing: para.lineSpacing = parameter; break;
        case RtfWord::LineMultiple: para.lineMultiple = parameter; break;
        case RtfWord::ListStyle: para.bullet = parameter > 0; break;
        default: break;
        }
    }

    const FontTableEntry* CurrentFont() const
    {
        auto it = m_fonts.find(m_state.chars.font);
        if (it == m_fonts.end()) it = m_fonts.find(m_defaultFont);
        return it == m_fonts.end() ? nullptr : &it->second;
    }

    uint32_t CurrentCodePage() const
    {
        const FontTableEntry* font = CurrentFont();
        return font ? font->codePage : m_ansiCodePage;
    }

    void DecodeBytes()
    {
        if (m_bytes.empty()) return;
        m_text += QString::fromStdString(CodePageToUtf8(m_bytes, m_pendingCodePage));
        m_bytes.clear();
    }

    // Writes the text gathered so far with the current character format.
    void FlushText()
    {
        if (m_state.destination != Destination::Text) return;
        DecodeBytes();
        if (m_text.isEmpty()) return;
        OpenParagraph();
        m_cursor.insertText(m_text, CharFormat());
        m_text.clear();
    }

    // The format of the current character state with the fonts and colours it names. Runs of
    // text mostly share a few formats, within one text and from one text to the next, so the
    // last ones built are kept: building one costs more than inserting the run, and inserting
    // a format already seen skips hashing it.
    const QTextCharFormat& CharFormat()
    {
        const FontTableEntry* font = CurrentFont();
        static const FontTableEntry noFont;
        const FontTableEntry& entry = font ? *font : noFont;
        const CharState& chars = m_state.chars;
        const QColor colour =
            chars.colour > 0 && chars.colour < static_cast<int>(m_colours.size()) ? m_colours[chars.colour] : QColor();
        thread_local std::array<KeptFormat, 4> kept;
        thread_local size_t next = 0;
        for (const KeptFormat& format : kept)
            if (format.valid && format.chars == chars && format.face == entry.face && format.charset == entry.charset &&
                format.pitchAndFamily == entry.pitchAndFamily && format.colour == colour)
                return format.format;
        KeptFormat& made = kept[next];
        next = (next + 1) % kept.size();
        made = {true,
                chars,
                entry.face,
                entry.charset,
                entry.pitchAndFamily,
                colour,
                BuildCharFormat(chars, entry, colour)};
        return made.format;
    }

    static QTextCharFormat BuildCharFormat(const CharState& chars, const FontTableEntry& font, const QColor& colour)
    {
        QTextCharFormat format;
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        format.setFontStrikeOut(chars.strike);
        format.setFontPointSize(std::clamp(chars.halfPoints / 2.0, kMinPoints, kMaxPoints));
        if (!font.face.isEmpty()) format.setFontFamilies({font.face});
        if (font.charset >= 0) format.setProperty(kCharSetProperty, font.charset);
        if (font.pitchAndFamily >= 0) format.setProperty(kPitchAndFamilyProperty, font.pitchAndFamily);
        if (colour.isValid()) format.setForeground(colour);
        return format;
    }

    void ApplyParagraphFormat()
    {
        const ParaState& para = m_state.para;
        // A new paragraph starts with the format of the one before: most paragraphs share
        // one, and building and setting it again for each was most of reading many of them.
        if (m_applied && *m_applied == para && !para.bullet) return;
        m_applied = para;
        QTextBlockFormat format;
        format.setAlignment(para.align);
        format.setLeftMargin(para.left);
        format.setRightMargin(para.right);
        format.setTextIndent(para.first);
        format.setTopMargin(SpacingUnitsFromTwips(para.before));
        format.setBottomMargin(SpacingUnitsFromTwips(para.after));
        if (para.lineSpacing != 0) {
            if (para.lineMultiple == 1)
                format.setLineHeight(para.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
            else if (para.lineSpacing > 0)
                format.setLineHeight(SpacingUnitsFromTwips(para.lineSpacing), QTextBlockFormat::MinimumHeight);
            else
                format.setLineHeight(SpacingUnitsFromTwips(-static_cast<double>(para.lineSpacing)),
                                     QTextBlockFormat::FixedHeight);
        }
        m_cursor.setBlockFormat(format);
        if (!para.bullet) {
            m_list = nullptr;
        } else if (m_list) {
            m_list->add(m_cursor.block());
        } else {
            m_list = m_cursor.createList(QTextListFormat::ListDisc);
        }
    }

    // A \par opens the next paragraph only when something goes into it, so a final \par
    // closes the last paragraph rather than opening an empty one.
    void OpenParagraph()
    {
        if (!m_paragraphPending) return;
        m_cursor.insertBlock();
        m_paragraphPending = false;
    }

    void EndParagraph()
    {
        OpenParagraph();
        ApplyParagraphFormat();
        m_paragraphPending = true;
    }

    void Finish()
    {
        if (!m_paragraphPending) ApplyParagraphFormat();
    }

    std::string_view m_in;
    size_t m_pos = 0;
    QTextCursor m_cursor;
    uint32_t m_ansiCodePage;
    RtfReadResult m_result;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    // A table names a few fonts: a tree's nodes are small allocations, where a hash's first
    // entry costs it its buckets and entry block (a third of reading a field's RTF).
    std::map<int, FontTableEntry> m_fonts;
    int m_defaultFont = 0;
    std::vector<QColor> m_colours;
    RtfTableReader m_tables{{.plainIsUtf8 = false, .everyTable = true}};
    size_t m_fontsTaken = 0; // entries of m_tables taken into m_fonts and m_colours
    size_t m_coloursTaken = 0;
    std::string m_bytes;
    uint32_t m_pendingCodePage = 0;
    QString m_text;
    bool m_paragraphPending = false;    // a \par was read and the paragraph it opens is still empty
    std::optional<ParaState> m_applied; // the format the last paragraph was given
    QTextList* m_list = nullptr;
};

// Where the document's group opens: "{\rtf" after optional white space, else npos.
size_t rtfStart(std::string_view bytes)
{
    const size_t start = bytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf" ? start : std::string_view::npos;
}

} // namespace

RtfReadResult ReadRtf(std::string_view bytes, QTextDocument* document)
{
    const size_t start = rtfStart(bytes);
    if (start == std::string_view::npos) return {false, "not RTF: the text does not start with {\\rtf", 0};
    return Reader(bytes, document).Read(start);
}

} // namespace plat

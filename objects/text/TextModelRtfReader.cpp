/*
 * Turns RTF bytes into a linked list of paragraphs, each with its text and a list of formatted
 * runs. ParseRtf reads the bytes from an archive and hands them to ParseRtfText, which drives one
 * LegacyRtfParser and then trims, colours, normalises and lays out the result. In the parser,
 * tokens change the current group state or add text. A run gets its format from that state when it
 * closes, so waiting bytes must be flushed and the run closed before the state changes. An opening
 * brace saves the state and a closing one restores it.
 */
#include "objects/text/TextModelRtfReader.h"

#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModel.h"
#include "objects/text/TextModelLayout.h"
#include "objects/text/TextModelRtfKeywords.h"
#include "platform/archive/Archive.h"
#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfTables.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Debug output only: parse outcomes of pasted RTF are of interest while diagnosing.
Q_LOGGING_CATEGORY(lcLegacyRtf, "vellumix.shapewell.legacyrtf", QtInfoMsg)

namespace {

constexpr size_t kMaxFaceBytes = 31;
// Sizes and scales a run can take; RTF can ask for any, the layout takes these.
constexpr int32_t kMinPoints = 1;
constexpr int32_t kMaxPoints = 1638;
constexpr int32_t kMinScalePercent = 1;
constexpr int32_t kMaxScalePercent = 600;
// Used when the half-point size is 0, which is the state before any size word and also what \fs0
// leaves.
constexpr int32_t kPointsWhenUnsized = 12;
constexpr int kAnsiCharset = 0;
// Also stands for a font table entry that gives no character set; CodePageOfCharset treats it like
// the ANSI one.
constexpr int kDefaultCharset = 1;

// Character settings as the RTF gave them, unchecked. CloseRun brings size and scale into range,
// so values beyond the limits may sit here until then.
struct CharacterProperties {
    int32_t scalePercent = 100;
    int32_t halfPoints = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    int32_t colourIndex = 0;
};

struct ParagraphProperties {
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t firstIndent = 0;
    // One of the justification numbers of the keyword table, whose names are private to that file;
    // 0 is left.
    int32_t justification = 0;
};

struct SectionProperties {
    int32_t columns = 0;
    int32_t breakKind = 0;
    int32_t pageNumberX = 0;
    int32_t pageNumberY = 0;
    int32_t pageNumberFormat = 0;
};

// No word clears these as a whole: they change one by one and go back when the group closes.
struct DocumentProperties {
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    int32_t marginLeft = 0;
    int32_t marginRight = 0;
    int32_t marginTop = 0;
    int32_t marginBottom = 0;
    int32_t pageStart = 0;
    bool facingPages = false;
    bool landscape = false;
};

// Where a group's text goes: Normal into the model, FontTable to the table reader alone, Skip
// nowhere. A group starts with its parent's value, and once it is Skip only the closing brace
// leads out.
enum class Destination { Normal, Skip, FontTable };

// No font selected in the group; the default font selected for an undefined number.
constexpr int kNoFont = -1;
constexpr int kDefaultFontSelected = -2;

// What a group saves and its closing restores.
struct GroupState {
    CharacterProperties character;
    ParagraphProperties paragraph;
    SectionProperties section;
    DocumentProperties document;
    Destination destination = Destination::Normal;
    bool colourTable = false; // in the colour table, which is skipped but read for its colours
    int font = kNoFont;       // index into the font list, or one of the two values above
};

// An entry of the table reader with its name decoded and cut to size and a missing character set
// filled in, so later code need not test for one.
struct FontEntry {
    int32_t number = 0;
    std::string name; // UTF-8, at most kMaxFaceBytes
    int32_t type = kFontTypeScalable;
    int charset = kDefaultCharset;
};

// None: no run is taking text. Opened: a font word made a run that is still empty. HasText: text
// went in, and CloseRun has yet to set the range and format.
enum class RunState { None, Opened, HasText };

// Builds the model for one input in a single pass. The parser does not free its paragraphs, so the
// caller must fetch them with TakeModel, after a failed parse too. Input bytes and settings are
// not copied and must outlive the parser.
class LegacyRtfParser {
public:
    LegacyRtfParser(std::string_view input, const TextLayoutSettings& settings) : m_input(input), m_settings(settings)
    {
    }

    // The last bytes and run are finished on failure as well, so the text before the fault still
    // gets its range and format. An end reached with states still on the stack means a missing
    // closing brace.
    RtfParseError Parse()
    {
        const RtfParseError error = Run();
        FlushBytes();
        CloseRun();
        if (error != kRtfParseOk) return error;
        return m_stack.empty() ? kRtfParseOk : kRtfUnmatchedBrace;
    }

    size_t Offset() const { return m_position; }
    // Hands the paragraphs over to the caller; a second call gives null.
    TextParagraph* TakeModel() { return std::exchange(m_model, nullptr); }
    // The colours the \red words made, as colour references.
    std::vector<uint32_t> Colours() const
    {
        // Red is the lowest byte: 255, 128, 0 gives 0x000080FF.
        std::vector<uint32_t> colours;
        for (const plat::RtfColourEntry& colour : m_tables.Tables().colours)
            colours.push_back(static_cast<uint32_t>(colour.red) | static_cast<uint32_t>(colour.green) << 8 |
                              static_cast<uint32_t>(colour.blue) << 16);
        return colours;
    }

private:
    RtfParseError Run()
    {
        plat::RtfTokenizer tokens(m_input, {.maxDepth = kMaxRtfGroupDepth});
        for (;;) {
            const plat::RtfToken token = tokens.Next();
            m_position = tokens.Position();
            const bool control = token.kind == plat::RtfToken::Word || token.kind == plat::RtfToken::Symbol;
            const plat::RtfWord word = control ? plat::FindRtfWord(token.name).id : plat::RtfWord::Unknown;
            // The table reader gets the token while the state from before it still holds. Thus the
            // word that opens the colour table reaches it, though Dispatch then marks the group as
            // skipped.
            TakeTableToken(token, word);
            RtfParseError error = kRtfParseOk;
            switch (token.kind) {
            case plat::RtfToken::End: return kRtfParseOk;
            case plat::RtfToken::Error:
                // Where parsing stopped: just past the byte that broke the input.
                m_position = std::min(token.end + 1, m_input.size());
                return Damage(token.fault);
            case plat::RtfToken::GroupOpen: PushGroup(); break;
            case plat::RtfToken::GroupClose: PopGroup(); break;
            case plat::RtfToken::Word:
            case plat::RtfToken::Symbol: error = Dispatch(word, token.hasParameter, token.parameter); break;
            case plat::RtfToken::HexByte:
                // A character after \* uses up the mark, so it cannot make a later unknown word
                // skip the group.
                m_skipIfUnknown = false;
                Character(token.byte);
                break;
            case plat::RtfToken::Text:
                for (const char c : token.text) Character(static_cast<unsigned char>(c));
                break;
            case plat::RtfToken::Unicode:
                m_skipIfUnknown = false;
                if (m_state.destination == Destination::Normal) Unicode(token.parameter);
                break;
            case plat::RtfToken::Binary:
                // Binary data is skipped.
                FlushBytes();
                CloseRun();
                m_skipIfUnknown = false;
                break;
            case plat::RtfToken::LineEnd: break;
            }
            if (error != kRtfParseOk) return error;
        }
    }

    // The font and colour tables are read as they come, outside skipped destinations but for
    // the colour table; the first entry of a font number is the one that counts.
    void TakeTableToken(const plat::RtfToken& token, plat::RtfWord word)
    {
        // Braces pass even in skipped groups, so the table reader can follow the nesting.
        const bool group = token.kind == plat::RtfToken::GroupOpen || token.kind == plat::RtfToken::GroupClose;
        if (!group && m_state.destination == Destination::Skip && !m_state.colourTable) return;
        m_tables.Take(token, word);
        const std::vector<plat::RtfFontEntry>& fonts = m_tables.Tables().fonts;
        for (; m_fontsTaken < fonts.size(); ++m_fontsTaken) {
            const plat::RtfFontEntry& entry = fonts[m_fontsTaken];
            if (!entry.numbered) continue;
            // Names are in the system's code page, which the ANSI set means too; a face
            // takes at most the bytes a run's format holds.
            std::string name = plat::RtfFontNameUtf8(
                entry,
                {.documentCodePage = plat::SystemCodePage(), .ansiIsDocumentPage = true, .maxBytes = kMaxFaceBytes});
            m_fonts.push_back({entry.number, std::move(name), entry.trueType == 0 ? kFontTypeRaster : kFontTypeScalable,
                               entry.charset < 0 ? kDefaultCharset : entry.charset});
            // emplace leaves a number that is already there alone. With entries numbered 0, 4 and
            // 4 again, number 4 stays at index 1, though the third entry is in the list too.
            m_fontIndex.emplace(entry.number, static_cast<int>(m_fonts.size() - 1));
        }
    }

    static RtfParseError Damage(plat::RtfToken::Fault fault)
    {
        switch (fault) {
        case plat::RtfToken::BadHexDigit: return kRtfInvalidHex;
        case plat::RtfToken::TooDeep: return kRtfStackOverflow;
        case plat::RtfToken::GroupNotOpen: return kRtfStackUnderflow;
        case plat::RtfToken::BackslashAtEnd:
        case plat::RtfToken::NoFault: break;
        }
        // A backslash at the very end and an error without a named fault both count as an
        // unexpected end.
        return kRtfUnexpectedEnd;
    }

    // Groups ------------------------------------------------------------------------------

    void PushGroup()
    {
        // Waiting bytes belong to the outer group, so they are decoded with its font before the
        // inner one can choose another.
        FlushBytes();
        // A font selected without text yet is not carried into the group as an open run;
        // its empty run stays and takes the group's text.
        if (m_state.destination == Destination::Normal && m_runState == RunState::Opened) m_runState = RunState::None;
        m_stack.push_back(m_state);
    }

    void PopGroup()
    {
        // Both steps need the inner state: restoring first would give the x in {\b x} the outer
        // weight. There must be a saved state here, since back() on an empty stack is undefined; a
        // surplus closing brace has its own fault, GroupNotOpen, which ends the parse in Run.
        FlushBytes();
        CloseRun();
        m_state = m_stack.back();
        m_stack.pop_back();
    }

    // Acts on one control word by its table entry. Words that yield a character keep the run open,
    // so a tab between two letters does not split it. Other words flush and close it first, as
    // they may change the state that the run is formatted from.
    RtfParseError Dispatch(plat::RtfWord word, bool hasParameter, int32_t parameter)
    {
        const RtfKeyword* keyword = FindRtfKeyword(word);
        const bool producesText =
            keyword && (keyword->kind == RtfKeywordKind::Character || word == plat::RtfWord::Unicode);
        if (!producesText) {
            FlushBytes();
            CloseRun();
        }
        // The colour table's words: the table reader takes their colours.
        if (word == plat::RtfWord::Red || word == plat::RtfWord::Green || word == plat::RtfWord::Blue) {
            // These words have no table entry; falling through would let a waiting \* skip the
            // group.
            m_skipIfUnknown = false;
            return kRtfParseOk;
        }
        if (!keyword) {
            // After \* an unknown word drops the rest of its group; without \* only the word
            // itself is ignored.
            if (m_skipIfUnknown) m_state.destination = Destination::Skip;
            m_skipIfUnknown = false;
            return kRtfParseOk;
        }
        if (word != plat::RtfWord::OptionalDestination) m_skipIfUnknown = false;
        const int32_t value = keyword->useDefault || !hasParameter ? keyword->defaultValue : parameter;
        switch (keyword->kind) {
        case RtfKeywordKind::Character: Character(keyword->character); return kRtfParseOk;
        case RtfKeywordKind::Destination: EnterDestination(word); return kRtfParseOk;
        case RtfKeywordKind::Property: Property(word, value); return kRtfParseOk;
        case RtfKeywordKind::Special: Special(word, value); return kRtfParseOk;
        case RtfKeywordKind::Item: return Item(word, value);
        }
        // Reached only by a kind outside the enum, since each case above returns.
        return kRtfAssertion;
    }

    // Of the listed destinations only the font table is entered; headers, footnotes, pictures and
    // the rest are skipped with their text. FontEmbedding inside the font table changes nothing,
    // so the rest of that group is still read. The colour flag becomes true only together with
    // Skip, and the closing brace restores both.
    void EnterDestination(plat::RtfWord word)
    {
        if (m_state.destination == Destination::Skip) return;
        if (word == plat::RtfWord::FontTable) {
            m_state.destination = Destination::FontTable;
        } else if (word != plat::RtfWord::FontEmbedding || m_state.destination != Destination::FontTable) {
            m_state.destination = Destination::Skip;
            m_state.colourTable = word == plat::RtfWord::ColourTable;
        }
    }

    // The value of a word that stands for one setting (\qc, \sbkodd) comes from the table.
    void Property(plat::RtfWord word, int32_t value)
    {
        if (m_state.destination == Destination::Skip) return;
        CharacterProperties& chp = m_state.character;
        ParagraphProperties& pap = m_state.paragraph;
        SectionProperties& sep = m_state.section;
        DocumentProperties& dop = m_state.document;
        using W = plat::RtfWord;
        switch (word) {
        case W::ColourIndex: chp.colourIndex = value; break;
        case W::CharScale: chp.scalePercent = value; break;
        case W::FontSize: chp.halfPoints = value; break;
        case W::Bold: chp.bold = value != 0; break;
        case W::Underline: chp.underline = value != 0; break;
        case W::Italic: chp.italic = value != 0; break;
        case W::LeftIndent: pap.leftIndent = value; break;
        case W::RightIndent: pap.rightIndent = value; break;
        case W::FirstIndent: pap.firstIndent = value; break;
        case W::AlignLeft:
        case W::AlignRight:
        case W::AlignCentre:
        case W::AlignJustify: pap.justification = value; break;
        case W::Columns: sep.columns = value; break;
        case W::BreakNone:
        case W::BreakColumn:
        case W::BreakEven:
        case W::BreakOdd:
        case W::BreakPage: sep.breakKind = value; break;
        case W::PageNumberX: sep.pageNumberX = value; break;
        case W::PageNumberY: sep.pageNumberY = value; break;
        case W::PageNumberDecimal:
        case W::PageNumberUpperRoman:
        case W::PageNumberLowerRoman:
        case W::PageNumberUpperLetter:
        case W::PageNumberLowerLetter: sep.pageNumberFormat = value; break;
        case W::PaperWidth: dop.paperWidth = value; break;
        case W::PaperHeight: dop.paperHeight = value; break;
        case W::MarginLeft: dop.marginLeft = value; break;
        case W::MarginRight: dop.marginRight = value; break;
        case W::MarginTop: dop.marginTop = value; break;
        case W::MarginBottom: dop.marginBottom = value; break;
        case W::PageStart: dop.pageStart = value; break;
        case W::FacingPages: dop.facingPages = value != 0; break;
        case W::Landscape: dop.landscape = value != 0; break;
        default: break;
        }
    }

    void Special(plat::RtfWord word, int32_t value)
    {
        if (m_state.destination == Destination::Skip) return;
        using W = plat::RtfWord;
        switch (word) {
        case W::Paragraph:
            if (m_state.destination == Destination::Normal) StartParagraph();
            break;
        case W::Plain: Plain(); break;
        // Assigning empty braces puts back the member defaults, which are zero.
        case W::ParagraphDefaults: m_state.paragraph = {}; break;
        case W::SectionDefaults: m_state.section = {}; break;
        // Only a mark: the word that follows decides whether the group is skipped.
        case W::OptionalDestination: m_skipIfUnknown = true; break;
        // \loch, \hich and \dbch say which characters the next font selection is for.
        case W::LowAnsiFont:
        case W::HighAnsiFont:
        case W::DoubleByteFont: m_doubleByteFontNext = value != 0; break;
        // \u without a number names no character; with one it arrives as a character.
        default: break;
        }
    }

    // Font words select a font in the body but describe an entry inside the font table. There
    // AssociatedFont ends the parse with kRtfBadTable, while Font is left to the table reader.
    RtfParseError Item(plat::RtfWord word, int32_t value)
    {
        const Destination destination = m_state.destination;
        if (destination == Destination::Skip) return kRtfParseOk;
        using W = plat::RtfWord;
        switch (word) {
        // The font table's own words are the table reader's.
        case W::Font:
        case W::AssociatedFont:
            if (destination != Destination::FontTable) SelectFont(value);
            else if (word == W::AssociatedFont) return kRtfBadTable;
            break;
        case W::DefaultFont:
            // Only the number is kept, since the font table may come later; DefaultFont looks it
            // up at each use.
            if (destination == Destination::Normal) m_defaultFontNumber = value;
            break;
        default: break;
        }
        return kRtfParseOk;
    }

    // Takes the character state from the default format in the settings and forgets both font
    // choices, so the next font word counts as the first again.
    void Plain()
    {
        const RunFormat& format = m_settings.defaultFormat;
        CharacterProperties& chp = m_state.character;
        chp.bold = format.weight > 400;
        chp.italic = format.italic != 0;
        chp.underline = format.underline != 0;
        // Widened to 64 bits so that doubling cannot overflow, then limited: 10 points become 20
        // half-points, while 2000 points stop at 3276, which CloseRun halves to 1638.
        chp.halfPoints = static_cast<int32_t>(std::clamp<int64_t>(int64_t{format.points} * 2, 0, kMaxPoints * 2));
        chp.scalePercent = static_cast<int32_t>(std::clamp(format.scale * 100.0, 0.0, double{kMaxScalePercent}));
        chp.colourIndex = 0;
        m_state.font = kNoFont;
        m_plainFont = kNoFont;
    }

    // Characters --------------------------------------------------------------------------

    // Body text only: the table reader takes the font names.
    void Character(unsigned char c)
    {
        if (m_state.destination != Destination::Normal || c == 0) return;
        if (c < 0x80) {
            // High bytes that came earlier go in first, or the text would be out of order.
            FlushBytes();
            AppendText(std::string_view(reinterpret_cast<const char*>(&c), 1));
        } else {
            m_codePageBytes += static_cast<char>(c);
        }
    }

    // Takes one UTF-16 unit. A high surrogate waits for its partner: -10179 is 0xD83D and waits,
    // then -8704 is 0xDE00, and together they make 0x1F600. A low one without a partner becomes
    // 0xFFFD; a waiting high one is dropped when an ordinary unit follows.
    void Unicode(int32_t value)
    {
        FlushBytes();
        char32_t unit = static_cast<char16_t>(value); // negative values count from 65536
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            m_highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = m_highSurrogate ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD;
        }
        m_highSurrogate = 0;
        // A zero adds nothing, just as Character drops a zero byte.
        if (unit == 0) return;
        std::u16string units;
        // The converter takes UTF-16, so a joined character is split again: 0x1F600 less 0x10000
        // is 0xF600, whose upper bits give 0xD83D and whose low ten bits give 0xDE00.
        if (unit >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((unit - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((unit - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(unit);
        }
        AppendText(plat::Utf16ToUtf8(units));
    }

    // Bytes of the selected font's code page wait here until something else arrives, so a
    // double-byte character's two escapes decode together.
    void FlushBytes()
    {
        if (m_codePageBytes.empty()) return;
        // The bytes decode by the font selected at this moment, which is why font words and braces
        // flush before they change the selection.
        const std::string bytes = std::exchange(m_codePageBytes, {});
        AppendText(plat::CodePageToUtf8(bytes, CodePageOfCharset(SelectedFont().charset)));
    }

    static uint32_t CodePageOfCharset(int charset)
    {
        const uint32_t system = plat::SystemCodePage();
        if (charset == kAnsiCharset || charset == kDefaultCharset) return system;
        return plat::CodePageOfRtfCharset(charset, system);
    }

    // For body text only. A run that SelectFont opened is used as it is; otherwise OpenRun comes
    // first and makes the paragraph if there is none, so m_paragraph is set by the time text is
    // added.
    void AppendText(std::string_view utf8)
    {
        if (m_runState != RunState::HasText) {
            if (m_runState == RunState::None) OpenRun();
            m_runState = RunState::HasText;
        }
        m_paragraph->text += utf8;
    }

    // Fonts -------------------------------------------------------------------------------

    const FontEntry& DefaultFont()
    {
        // The reference returned points into m_fonts or at m_fallbackFont, so use it before
        // another table entry or another call can change them.
        const auto found = m_fontIndex.find(m_defaultFontNumber);
        if (found != m_fontIndex.end()) return m_fonts[found->second];
        // No table entry: the editing window's default format stands for the default font.
        const RunFormat& format = m_settings.defaultFormat;
        // strnlen stops at the array's size, in case a face fills it without a terminator.
        m_fallbackFont = {m_defaultFontNumber, std::string(format.face, strnlen(format.face, sizeof format.face)),
                          format.fontType, kDefaultCharset};
        return m_fallbackFont;
    }

    const FontEntry& FontAt(int selection) { return selection >= 0 ? m_fonts[selection] : DefaultFont(); }

    // The group's font, else the first chosen since \plain, else the default font.
    const FontEntry& SelectedFont()
    {
        // After {\f2 x} an outer group without a font is back at kNoFont, yet its next text takes
        // font 2 if that was the first one chosen, through m_plainFont.
        if (m_state.font != kNoFont) return FontAt(m_state.font);
        if (m_plainFont != kNoFont) return FontAt(m_plainFont);
        return DefaultFont();
    }

    void SelectFont(int32_t number)
    {
        // A run has one face: a font for double-byte characters alone does not replace the
        // one the group chose for the others (\loch\af0\hich\af0\dbch\f15).
        if (std::exchange(m_doubleByteFontNext, false) && m_state.font != kNoFont) return;
        const auto found = m_fontIndex.find(number);
        // An undefined number gets a value other than kNoFont, so SelectedFont goes to the default
        // font and not to m_plainFont.
        m_state.font = found != m_fontIndex.end() ? found->second : kDefaultFontSelected;
        if (m_plainFont == kNoFont) m_plainFont = m_state.font;
        if (m_state.destination == Destination::Normal && m_runState == RunState::None) {
            OpenRun();
            m_runState = RunState::Opened;
        }
    }

    static void SetFace(RunFormat& format, const FontEntry& font)
    {
        // Clearing the array and copying at most one byte less than its size keeps the name
        // terminated.
        std::memset(format.face, 0, sizeof format.face);
        std::memcpy(format.face, font.name.data(), std::min(font.name.size(), sizeof format.face - 1));
        format.fontType = font.type;
    }

    // Paragraphs and runs -----------------------------------------------------------------

    // A run in the default font; its colour holds a colour table index until the end.
    void InitRun(TextRun& run)
    {
        // CloseRun sets size, scale, styles, colour and face again for a run that got text, so
        // these values last only in a run that stays empty.
        run.format = m_settings.defaultFormat;
        SetFace(run.format, DefaultFont());
        run.format.italic = m_state.character.italic;
        run.format.underline = m_state.character.underline;
        run.format.weight = m_state.character.bold ? 700 : 400;
        run.format.colour = 0;
    }

    void EnsureParagraph()
    {
        // Made on first need, so input without body text, \par or a font selection leaves the
        // model null. NewParagraph must supply the first run.
        if (m_paragraph) return;
        m_model = m_paragraph = textmodel::NewParagraph();
        m_run = m_paragraph->firstRun;
        InitRun(*m_run);
    }

    // A new run at the paragraph's end; an empty last run is taken over instead.
    void OpenRun()
    {
        EnsureParagraph();
        // Offsets count UTF-8 bytes. In ab{\b cd} the first run covers 0 to 2, so the bold text
        // gets a new run from 2, which CloseRun ends at 4. A run still at 0 to 0 in an empty
        // paragraph is reused.
        const int32_t end = static_cast<int32_t>(m_paragraph->text.size());
        if (m_run->next || m_run->start != end || m_run->end != end) {
            TextRun* run = new TextRun;
            run->start = run->end = m_run->end;
            run->previous = m_run;
            m_run->next = run;
            m_run = run;
        }
        InitRun(*m_run);
    }

    void CloseRun()
    {
        // A run that is only Opened stays open and can still take text.
        if (m_runState != RunState::HasText) return;
        const CharacterProperties& chp = m_state.character;
        RunFormat& format = m_run->format;
        m_run->start = m_run->previous ? m_run->previous->end : 0;
        m_run->end = static_cast<int32_t>(m_paragraph->text.size());
        // Halving drops the remainder: 21 half-points give 10 points, 1 gives 0 and is raised to
        // 1, and 0 itself means no size and gives 12.
        format.points =
            chp.halfPoints == 0 ? kPointsWhenUnsized : std::clamp(chp.halfPoints / 2, kMinPoints, kMaxPoints);
        format.italic = chp.italic;
        format.underline = chp.underline;
        format.weight = chp.bold ? 700 : 400;
        format.scale = std::clamp(chp.scalePercent, kMinScalePercent, kMaxScalePercent) * 0.01;
        // Still an index at this point. A negative one wraps to a very large number, which
        // ResolveColours turns into black.
        format.colour = static_cast<uint32_t>(chp.colourIndex);
        SetFace(format, SelectedFont());
        m_runState = RunState::None;
    }

    void StartParagraph()
    {
        // Input that begins with \par gets an empty first paragraph before the new one. Dispatch
        // has closed the run by now, so the old paragraph is complete when m_run moves on.
        EnsureParagraph();
        TextParagraph* paragraph = textmodel::NewParagraph();
        paragraph->previous = m_paragraph;
        m_paragraph->next = paragraph;
        m_paragraph = paragraph;
        m_run = paragraph->firstRun;
        InitRun(*m_run);
        m_runState = RunState::None;
    }

    std::string_view m_input;
    size_t m_position = 0;
    const TextLayoutSettings& m_settings;

    GroupState m_state;
    // One saved state for each open group.
    std::vector<GroupState> m_stack;
    bool m_skipIfUnknown = false;
    bool m_doubleByteFontNext = false;
    // 0 when no high surrogate is waiting.
    char32_t m_highSurrogate = 0;
    std::string m_codePageBytes;

    plat::RtfTableReader m_tables{{.plainIsUtf8 = false, .everyTable = true, .coloursFromRed = true}};
    std::vector<FontEntry> m_fonts;               // the table's numbered entries, in order
    size_t m_fontsTaken = 0;                      // the table reader's entries looked at
    std::unordered_map<int32_t, int> m_fontIndex; // number -> first entry
    int32_t m_defaultFontNumber = 0;
    FontEntry m_fallbackFont;
    // Not part of the group state, so a closing brace leaves it as it is.
    int m_plainFont = kNoFont;

    // The head of the list. m_paragraph is its last paragraph and m_run the last run of that one;
    // text is added only there.
    TextParagraph* m_model = nullptr;
    TextParagraph* m_paragraph = nullptr;
    TextRun* m_run = nullptr;
    RunState m_runState = RunState::None;
};

bool IsEmpty(const TextParagraph* paragraph) { return paragraph->text.empty(); }

// Removes the empty paragraphs that closing \par words leave: a, \par, b, \par, \par makes four
// paragraphs and keeps two. Empty ones between texts stay, and so does the first even if empty, so
// the caller's head pointer remains valid.
void DropTrailingEmptyParagraphs(TextParagraph* model)
{
    TextParagraph* last = textmodel::LastParagraph(model);
    while (last && last != model && IsEmpty(last)) {
        TextParagraph* previous = last->previous;
        // Unlinked before it is freed, so the list does not point at freed memory.
        previous->next = nullptr;
        textmodel::FreeParagraph(last);
        last = previous;
    }
}

// Index 0 is the table's automatic entry; it and indexes past the table give black.
void ResolveColours(TextParagraph* model, const std::vector<uint32_t>& colours)
{
    for (TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next)
        for (TextRun* run = paragraph->firstRun; run; run = run->next) {
            // Index 1 is the first colour, so with two colours 1 and 2 are found and 3 gives
            // black. Afterwards the field holds a colour, and a second pass would misread it as an
            // index.
            const uint32_t index = run->format.colour;
            run->format.colour = index >= 1 && index <= colours.size() ? colours[index - 1] : 0;
        }
}

} // namespace

// Frees the old model and puts the new one in its place. After an error the part read so far is
// still finished and handed out, so a caller must look at the result to tell a partial model from
// a full one. Null means nothing was built; offset may be null.
RtfParseError ParseRtfText(std::string_view rtf, TextParagraph** model, TextLayoutSettings& settings, int64_t* offset)
{
    CZeltEdit::FreeModel(model);
    LegacyRtfParser parser(rtf, settings);
    const RtfParseError error = parser.Parse();
    if (error == kRtfParseOk) qCDebug(lcLegacyRtf) << "Parsed RTF file OK";
    else qCDebug(lcLegacyRtf) << "error" << error << "parsing rtf at byte" << parser.Offset();
    if (offset) *offset = static_cast<int64_t>(parser.Offset());

    TextParagraph* built = parser.TakeModel();
    if (built) {
        DropTrailingEmptyParagraphs(built);
        // Runs hold mere indexes while parsing, because the colour table is complete only at the
        // end.
        ResolveColours(built, parser.Colours());
        textmodel::NormaliseModel(built, settings);
        textmodel::LayoutModel(built, settings);
    }
    *model = built;
    return error;
}

// Returns 1 only for a negative count. How the parse itself went is logged and not returned. The
// old model is given up in both cases.
int ParseRtf(plat::Archive& archive, TextParagraph** model, int flag, TextLayoutSettings& settings)
{
    CZeltEdit::FreeModel(model);
    int64_t count = static_cast<int64_t>(archive.Remaining());
    if (flag == 0) {
        // Reading the count moves the archive on, so the remaining size is asked for again below.
        count = archive.ReadInt32();
        if (count < 0) {
            qCDebug(lcLegacyRtf) << "no buffer for an RTF byte count of" << count;
            return 1;
        }
    }
    // A count beyond the archive reads what is there.
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(count), archive.Remaining())), '\0');
    archive.ReadExact(bytes.data(), bytes.size());
    ParseRtfText(bytes, model, settings);
    return 0;
}

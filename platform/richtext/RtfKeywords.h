#pragma once
// The control words and symbols the system knows, one list for every reader of RTF: each
// name has an id and a kind, and each reader switches on the ids it acts on. A word a reader
// does not act on is unknown to that reader, whatever this list holds.

#include <cstdint>
#include <string_view>

namespace plat {

enum class RtfWord : uint8_t {
    Unknown,
    AnsiCodePage,
    DefaultFont,
    FontTable,
    ColourTable,
    Font,
    AssociatedFont,
    FontCharset,
    FontPitch,
    FontNil,
    FontRoman,
    FontSwiss,
    FontModern,
    FontScript,
    FontDecor,
    FontTypeNil,
    FontTypeTrueType,
    FontEmbedding,
    Red,
    Green,
    Blue,
    LowAnsiFont,
    HighAnsiFont,
    DoubleByteFont,
    Unicode,
    UnicodeFallback,
    Paragraph,
    Row,
    Page,
    Section,
    Line,
    Cell,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineDotted,
    UnderlineDouble,
    UnderlineWords,
    UnderlineDash,
    UnderlineWave,
    UnderlineThick,
    UnderlineNone,
    Strike,
    StrikeDouble,
    FontSize,
    ColourIndex,
    CharScale,
    ParagraphDefaults,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    ListStyle,
    SectionDefaults,
    Columns,
    BreakNone,
    BreakColumn,
    BreakEven,
    BreakOdd,
    BreakPage,
    PageNumberX,
    PageNumberY,
    PageNumberDecimal,
    PageNumberUpperRoman,
    PageNumberLowerRoman,
    PageNumberUpperLetter,
    PageNumberLowerLetter,
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    PageStart,
    FacingPages,
    Landscape,
    Tab,
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
    OpenBrace,
    CloseBrace,
    Backslash,
    NonBreakingSpace,
    NonBreakingHyphen,
    EscapedLineEnd,
    OptionalDestination,
    Author,
    BackupTime,
    Comment,
    CreationTime,
    DocumentComment,
    FieldInstruction,
    Footer,
    FooterFirst,
    FooterLeft,
    FooterRight,
    Footnote,
    FootnoteContinuationNotice,
    FootnoteSeparator,
    FootnoteContinuationSeparator,
    Header,
    HeaderFirst,
    HeaderLeft,
    HeaderRight,
    Info,
    Keywords,
    ListText,
    Object,
    Operator,
    Picture,
    NonShapePicture,
    NumberingText,
    PrintTime,
    Private,
    Private1,
    RevisionTime,
    IndexRangeEnd,
    StyleSheet,
    Subject,
    ContentsEntry,
    Title,
    IndexText,
    IndexEntry,
};

enum class RtfWordKind : uint8_t {
    Flag,        // switches something on or off, or acts, without needing a number
    Value,       // sets a number
    Destination, // starts a destination: the group's text goes somewhere else, or nowhere
    Symbol,      // stands for a character
};

struct RtfWordInfo {
    RtfWord id = RtfWord::Unknown;
    RtfWordKind kind = RtfWordKind::Flag;
};

// Destinations of a document's information, style sheet, headers, footers, notes, index
// entries and pictures, whose text no reader shows as body text.
bool IsRtfTextlessDestination(RtfWord word);

// The pitch-and-family bits of a font family word (\fnil 0x00 .. \fdecor 0x50); -1 for any
// other word.
int RtfFontFamilyBits(RtfWord word);

// The word or symbol a control word's letters (or a control symbol's character) name;
// Unknown for any other.
RtfWordInfo FindRtfWord(std::string_view name);

} // namespace plat

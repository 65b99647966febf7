/*
 * Turns the name of an RTF control word into an enum value and a kind, using one constant table
 * that is hashed on the first lookup. A reader finds a word by name once and from then on works
 * with the enum value, which the two classifying functions also take. Those functions are switches
 * kept apart from the table: a word added to the table falls into their default branch until it is
 * listed there as well.
 */
#include "platform/richtext/RtfKeywords.h"

#include <unordered_map>

namespace plat {

namespace {

// The name is a view of a string literal, which lives as long as the program, so the index can use
// the same view as its key without a copy.
struct Entry {
    std::string_view name;
    RtfWordInfo info;
};

using W = RtfWord;
using K = RtfWordKind;

// Names stand without the leading backslash and without a numeric argument: \fs20 is found as
// "fs", and its kind, Value, says that the number matters. Lookup is exact and case-sensitive.
// Control symbols are one-character names, so "\\" is a single backslash here and "\n" a real line
// feed. Several names may share one enum value, as the two line-end characters do, so the value
// does not always lead back to one name.
constexpr Entry kWords[] = {
    {"ansicpg", {W::AnsiCodePage, K::Value}},
    {"deff", {W::DefaultFont, K::Value}},
    {"fonttbl", {W::FontTable, K::Destination}},
    {"colortbl", {W::ColourTable, K::Destination}},
    {"f", {W::Font, K::Value}},
    {"af", {W::AssociatedFont, K::Value}},
    {"fcharset", {W::FontCharset, K::Value}},
    {"fprq", {W::FontPitch, K::Value}},
    {"fnil", {W::FontNil, K::Flag}},
    {"froman", {W::FontRoman, K::Flag}},
    {"fswiss", {W::FontSwiss, K::Flag}},
    {"fmodern", {W::FontModern, K::Flag}},
    {"fscript", {W::FontScript, K::Flag}},
    {"fdecor", {W::FontDecor, K::Flag}},
    {"ftnil", {W::FontTypeNil, K::Flag}},
    {"fttruetype", {W::FontTypeTrueType, K::Flag}},
    {"fontemb", {W::FontEmbedding, K::Destination}},
    {"red", {W::Red, K::Value}},
    {"green", {W::Green, K::Value}},
    {"blue", {W::Blue, K::Value}},
    {"loch", {W::LowAnsiFont, K::Flag}},
    {"hich", {W::HighAnsiFont, K::Flag}},
    {"dbch", {W::DoubleByteFont, K::Flag}},
    {"u", {W::Unicode, K::Value}},
    {"uc", {W::UnicodeFallback, K::Value}},
    {"par", {W::Paragraph, K::Flag}},
    {"row", {W::Row, K::Flag}},
    {"page", {W::Page, K::Flag}},
    {"sect", {W::Section, K::Flag}},
    {"line", {W::Line, K::Symbol}},
    {"cell", {W::Cell, K::Symbol}},
    {"plain", {W::Plain, K::Flag}},
    {"b", {W::Bold, K::Flag}},
    {"i", {W::Italic, K::Flag}},
    {"ul", {W::Underline, K::Flag}},
    {"uld", {W::UnderlineDotted, K::Flag}},
    {"uldb", {W::UnderlineDouble, K::Flag}},
    {"ulw", {W::UnderlineWords, K::Flag}},
    {"uldash", {W::UnderlineDash, K::Flag}},
    {"ulwave", {W::UnderlineWave, K::Flag}},
    {"ulth", {W::UnderlineThick, K::Flag}},
    {"ulnone", {W::UnderlineNone, K::Flag}},
    {"strike", {W::Strike, K::Flag}},
    {"striked", {W::StrikeDouble, K::Flag}},
    {"fs", {W::FontSize, K::Value}},
    {"cf", {W::ColourIndex, K::Value}},
    {"charscalex", {W::CharScale, K::Value}},
    {"pard", {W::ParagraphDefaults, K::Flag}},
    {"ql", {W::AlignLeft, K::Flag}},
    {"qc", {W::AlignCentre, K::Flag}},
    {"qr", {W::AlignRight, K::Flag}},
    {"qj", {W::AlignJustify, K::Flag}},
    {"li", {W::LeftIndent, K::Value}},
    {"ri", {W::RightIndent, K::Value}},
    {"fi", {W::FirstIndent, K::Value}},
    {"sb", {W::SpaceBefore, K::Value}},
    {"sa", {W::SpaceAfter, K::Value}},
    {"sl", {W::LineSpacing, K::Value}},
    {"slmult", {W::LineMultiple, K::Value}},
    {"ls", {W::ListStyle, K::Value}},
    {"sectd", {W::SectionDefaults, K::Flag}},
    {"cols", {W::Columns, K::Value}},
    {"sbknone", {W::BreakNone, K::Flag}},
    {"sbkcol", {W::BreakColumn, K::Flag}},
    {"sbkeven", {W::BreakEven, K::Flag}},
    {"sbkodd", {W::BreakOdd, K::Flag}},
    {"sbkpage", {W::BreakPage, K::Flag}},
    {"pgnx", {W::PageNumberX, K::Value}},
    {"pgny", {W::PageNumberY, K::Value}},
    {"pgndec", {W::PageNumberDecimal, K::Flag}},
    {"pgnucrm", {W::PageNumberUpperRoman, K::Flag}},
    {"pgnlcrm", {W::PageNumberLowerRoman, K::Flag}},
    {"pgnucltr", {W::PageNumberUpperLetter, K::Flag}},
    {"pgnlcltr", {W::PageNumberLowerLetter, K::Flag}},
    {"paperw", {W::PaperWidth, K::Value}},
    {"paperh", {W::PaperHeight, K::Value}},
    {"margl", {W::MarginLeft, K::Value}},
    {"margr", {W::MarginRight, K::Value}},
    {"margt", {W::MarginTop, K::Value}},
    {"margb", {W::MarginBottom, K::Value}},
    {"pgnstart", {W::PageStart, K::Value}},
    {"facingp", {W::FacingPages, K::Flag}},
    {"landscape", {W::Landscape, K::Flag}},
    {"tab", {W::Tab, K::Symbol}},
    {"emdash", {W::EmDash, K::Symbol}},
    {"endash", {W::EnDash, K::Symbol}},
    {"bullet", {W::Bullet, K::Symbol}},
    {"lquote", {W::LeftQuote, K::Symbol}},
    {"rquote", {W::RightQuote, K::Symbol}},
    {"ldblquote", {W::LeftDoubleQuote, K::Symbol}},
    {"rdblquote", {W::RightDoubleQuote, K::Symbol}},
    {"emspace", {W::EmSpace, K::Symbol}},
    {"enspace", {W::EnSpace, K::Symbol}},
    {"{", {W::OpenBrace, K::Symbol}},
    {"}", {W::CloseBrace, K::Symbol}},
    {"\\", {W::Backslash, K::Symbol}},
    {"~", {W::NonBreakingSpace, K::Symbol}},
    {"_", {W::NonBreakingHyphen, K::Symbol}},
    {"\n", {W::EscapedLineEnd, K::Flag}},
    {"\r", {W::EscapedLineEnd, K::Flag}},
    {"*", {W::OptionalDestination, K::Destination}},
    {"author", {W::Author, K::Destination}},
    {"buptim", {W::BackupTime, K::Destination}},
    {"comment", {W::Comment, K::Destination}},
    {"creatim", {W::CreationTime, K::Destination}},
    {"doccomm", {W::DocumentComment, K::Destination}},
    {"fldinst", {W::FieldInstruction, K::Destination}},
    {"footer", {W::Footer, K::Destination}},
    {"footerf", {W::FooterFirst, K::Destination}},
    {"footerl", {W::FooterLeft, K::Destination}},
    {"footerr", {W::FooterRight, K::Destination}},
    {"footnote", {W::Footnote, K::Destination}},
    {"ftncn", {W::FootnoteContinuationNotice, K::Destination}},
    {"ftnsep", {W::FootnoteSeparator, K::Destination}},
    {"ftnsepc", {W::FootnoteContinuationSeparator, K::Destination}},
    {"header", {W::Header, K::Destination}},
    {"headerf", {W::HeaderFirst, K::Destination}},
    {"headerl", {W::HeaderLeft, K::Destination}},
    {"headerr", {W::HeaderRight, K::Destination}},
    {"info", {W::Info, K::Destination}},
    {"keywords", {W::Keywords, K::Destination}},
    {"listtext", {W::ListText, K::Destination}},
    {"object", {W::Object, K::Destination}},
    {"operator", {W::Operator, K::Destination}},
    {"pict", {W::Picture, K::Destination}},
    {"nonshppict", {W::NonShapePicture, K::Destination}},
    {"pntext", {W::NumberingText, K::Destination}},
    {"printim", {W::PrintTime, K::Destination}},
    {"private", {W::Private, K::Destination}},
    {"private1", {W::Private1, K::Destination}},
    {"revtim", {W::RevisionTime, K::Destination}},
    {"rxe", {W::IndexRangeEnd, K::Destination}},
    {"stylesheet", {W::StyleSheet, K::Destination}},
    {"subject", {W::Subject, K::Destination}},
    {"tc", {W::ContentsEntry, K::Destination}},
    {"title", {W::Title, K::Destination}},
    {"txe", {W::IndexText, K::Destination}},
    {"xe", {W::IndexEntry, K::Destination}},
};

} // namespace

// Being a destination in the table is not enough to be listed here: the font and colour tables,
// field instructions, list text and objects, among others, give false. So does a word that is no
// destination at all, such as Bold. A false answer therefore does not mean that the group holds
// document text, and a caller has to handle those destinations by their own values.
bool IsRtfTextlessDestination(RtfWord word)
{
    switch (word) {
    case RtfWord::Author:
    case RtfWord::BackupTime:
    case RtfWord::Comment:
    case RtfWord::CreationTime:
    case RtfWord::DocumentComment:
    case RtfWord::Footer:
    case RtfWord::FooterFirst:
    case RtfWord::FooterLeft:
    case RtfWord::FooterRight:
    case RtfWord::Footnote:
    case RtfWord::Header:
    case RtfWord::HeaderFirst:
    case RtfWord::HeaderLeft:
    case RtfWord::HeaderRight:
    case RtfWord::Info:
    case RtfWord::Keywords:
    case RtfWord::Operator:
    case RtfWord::Picture:
    case RtfWord::PrintTime:
    case RtfWord::RevisionTime:
    case RtfWord::IndexRangeEnd:
    case RtfWord::StyleSheet:
    case RtfWord::Subject:
    case RtfWord::ContentsEntry:
    case RtfWord::Title:
    case RtfWord::IndexText:
    case RtfWord::IndexEntry: return true;
    default: return false;
    }
}

// The values are the Windows font family codes, which fill the upper four bits of a
// pitch-and-family byte. The lower four stay clear for the pitch: swiss with a variable pitch is
// 0x20 | 0x02 = 0x22.
int RtfFontFamilyBits(RtfWord word)
{
    switch (word) {
    // Zero is a real answer, a family left open, and differs from the -1 given for words that name
    // no family. Callers must compare with -1 and not test for zero.
    case RtfWord::FontNil: return 0x00;
    case RtfWord::FontRoman: return 0x10;
    case RtfWord::FontSwiss: return 0x20;
    case RtfWord::FontModern: return 0x30;
    case RtfWord::FontScript: return 0x40;
    case RtfWord::FontDecor: return 0x50;
    default: return -1;
    }
}

// An unknown name is not an error: it gives a value-initialised RtfWordInfo, so a caller can pass
// in whatever word it meets.
RtfWordInfo FindRtfWord(std::string_view name)
{
    // Built on the first call and just read afterwards. C++ runs the initialiser of a local static
    // once even when several threads arrive together, so lookups need no lock.
    static const std::unordered_map<std::string_view, RtfWordInfo> index = [] {
        std::unordered_map<std::string_view, RtfWordInfo> map;
        // emplace keeps the entry already present, so if a name stood in the table twice the
        // earlier row would win without notice.
        for (const Entry& entry : kWords) map.emplace(entry.name, entry.info);
        return map;
    }();
    const auto found = index.find(name);
    return found == index.end() ? RtfWordInfo{} : found->second;
}

} // namespace plat

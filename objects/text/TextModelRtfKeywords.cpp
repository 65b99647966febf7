#include "objects/text/TextModelRtfKeywords.h"

#include <array>
#include <unordered_map>

namespace {

using K = RtfKeywordKind;
using P = RtfProperty;
using S = RtfSpecial;
using I = RtfItem;
using D = RtfDestinationKeyword;

constexpr int Id(auto value) { return static_cast<int>(value); }

// Section break kinds, page number formats and justifications as the keywords set them.
enum { kBreakNone, kBreakColumn, kBreakEven, kBreakOdd, kBreakPage };
enum { kPageDecimal, kPageUpperRoman, kPageLowerRoman, kPageUpperLetter, kPageLowerLetter };
enum { kJustifyLeft, kJustifyRight, kJustifyCentre, kJustifyFull };

constexpr std::array kKeywords = std::to_array<RtfKeyword>({
    {"cf", 0, false, K::Property, Id(P::ColourIndex)},
    {"deff", 0, false, K::Item, Id(I::DefaultFont)},
    {"f", 0, false, K::Item, Id(I::Font)},
    {"ftnil", 0, false, K::Item, Id(I::FontTypeRaster)},
    {"fttruetype", 0, false, K::Item, Id(I::FontTypeScalable)},
    {"charscalex", 100, false, K::Property, Id(P::CharScale)},
    {"fs", 14, false, K::Property, Id(P::FontSize)},
    {"af", 0, false, K::Item, Id(I::AssociatedFont)},
    {"b", 1, false, K::Property, Id(P::Bold)},
    {"ul", 1, false, K::Property, Id(P::Underline)},
    {"i", 1, false, K::Property, Id(P::Italic)},
    {"li", 0, false, K::Property, Id(P::LeftIndent)},
    {"ri", 0, false, K::Property, Id(P::RightIndent)},
    {"fi", 0, false, K::Property, Id(P::FirstIndent)},
    {"cols", 0, false, K::Property, Id(P::Columns)},
    {"sbknone", kBreakNone, true, K::Property, Id(P::SectionBreak)},
    {"sbkcol", kBreakColumn, true, K::Property, Id(P::SectionBreak)},
    {"sbkeven", kBreakEven, true, K::Property, Id(P::SectionBreak)},
    {"sbkodd", kBreakOdd, true, K::Property, Id(P::SectionBreak)},
    {"sbkpage", kBreakPage, true, K::Property, Id(P::SectionBreak)},
    {"pgnx", 0, false, K::Property, Id(P::PageNumberX)},
    {"pgny", 0, false, K::Property, Id(P::PageNumberY)},
    {"pgndec", kPageDecimal, true, K::Property, Id(P::PageNumberFormat)},
    {"pgnucrm", kPageUpperRoman, true, K::Property, Id(P::PageNumberFormat)},
    {"pgnlcrm", kPageLowerRoman, true, K::Property, Id(P::PageNumberFormat)},
    {"pgnucltr", kPageUpperLetter, true, K::Property, Id(P::PageNumberFormat)},
    {"pgnlcltr", kPageLowerLetter, true, K::Property, Id(P::PageNumberFormat)},
    {"qc", kJustifyCentre, true, K::Property, Id(P::Justification)},
    {"ql", kJustifyLeft, true, K::Property, Id(P::Justification)},
    {"qr", kJustifyRight, true, K::Property, Id(P::Justification)},
    {"qj", kJustifyFull, true, K::Property, Id(P::Justification)},
    {"paperw", 12240, false, K::Property, Id(P::PaperWidth)},
    {"paperh", 15480, false, K::Property, Id(P::PaperHeight)},
    {"margl", 1800, false, K::Property, Id(P::MarginLeft)},
    {"margr", 1800, false, K::Property, Id(P::MarginRight)},
    {"margt", 1440, false, K::Property, Id(P::MarginTop)},
    {"margb", 1440, false, K::Property, Id(P::MarginBottom)},
    {"pgnstart", 1, true, K::Property, Id(P::PageStart)},
    {"facingp", 1, true, K::Property, Id(P::FacingPages)},
    {"landscape", 1, true, K::Property, Id(P::Landscape)},
    {"pard", 0, false, K::Special, Id(S::ParagraphDefaults)},
    {"plain", 0, false, K::Special, Id(S::Plain)},
    {"sectd", 0, false, K::Special, Id(S::SectionDefaults)},
    {"par", 0, false, K::Special, Id(S::Paragraph)},
    {"tab", 0, false, K::Character, '\t'},
    {"ldblquote", 0, false, K::Character, '"'},
    {"rdblquote", 0, false, K::Character, '"'},
    {"*", 0, false, K::Special, Id(S::SkipUnknown)},
    {"author", 0, false, K::Destination, Id(D::Other)},
    {"buptim", 0, false, K::Destination, Id(D::Other)},
    {"colortbl", 0, false, K::Destination, Id(D::Other)},
    {"comment", 0, false, K::Destination, Id(D::Other)},
    {"creatim", 0, false, K::Destination, Id(D::Other)},
    {"doccomm", 0, false, K::Destination, Id(D::Other)},
    {"fonttbl", 0, false, K::Destination, Id(D::FontTable)},
    {"footer", 0, false, K::Destination, Id(D::Other)},
    {"footerf", 0, false, K::Destination, Id(D::Other)},
    {"footerl", 0, false, K::Destination, Id(D::Other)},
    {"footerr", 0, false, K::Destination, Id(D::Other)},
    {"footnote", 0, false, K::Destination, Id(D::Other)},
    {"ftncn", 0, false, K::Destination, Id(D::Other)},
    {"ftnsep", 0, false, K::Destination, Id(D::Other)},
    {"ftnsepc", 0, false, K::Destination, Id(D::Other)},
    {"header", 0, false, K::Destination, Id(D::Other)},
    {"headerf", 0, false, K::Destination, Id(D::Other)},
    {"headerl", 0, false, K::Destination, Id(D::Other)},
    {"headerr", 0, false, K::Destination, Id(D::Other)},
    {"info", 0, false, K::Destination, Id(D::Other)},
    {"keywords", 0, false, K::Destination, Id(D::Other)},
    {"operator", 0, false, K::Destination, Id(D::Other)},
    {"pict", 0, false, K::Destination, Id(D::Other)},
    {"printim", 0, false, K::Destination, Id(D::Other)},
    {"private1", 0, false, K::Destination, Id(D::Other)},
    {"revtim", 0, false, K::Destination, Id(D::Other)},
    {"rxe", 0, false, K::Destination, Id(D::Other)},
    {"stylesheet", 0, false, K::Destination, Id(D::Other)},
    {"subject", 0, false, K::Destination, Id(D::Other)},
    {"tc", 0, false, K::Destination, Id(D::Other)},
    {"title", 0, false, K::Destination, Id(D::Other)},
    {"txe", 0, false, K::Destination, Id(D::Other)},
    {"xe", 0, false, K::Destination, Id(D::Other)},
    {"{", 0, false, K::Character, '{'},
    {"}", 0, false, K::Character, '}'},
    {"\\", 0, false, K::Character, '\\'},
    // Characters by number, so RTF pasted from other programs keeps them.
    {"u", 0, false, K::Special, Id(S::Unicode)},
    // A font's character set decides how its \'xx bytes decode.
    {"fcharset", 0, false, K::Item, Id(I::FontCharset)},
    // \loch, \hich and \dbch say which characters the next font selection is for.
    {"loch", 0, true, K::Special, Id(S::CharacterClassFont)},
    {"hich", 0, true, K::Special, Id(S::CharacterClassFont)},
    {"dbch", 1, true, K::Special, Id(S::CharacterClassFont)},
    // The embedding group inside a font table entry carries the entry's font type.
    {"fontemb", 0, false, K::Destination, Id(D::FontEmbedding)},
});

} // namespace

const RtfKeyword* FindRtfKeyword(std::string_view name)
{
    static const std::unordered_map<std::string_view, const RtfKeyword*> index = [] {
        std::unordered_map<std::string_view, const RtfKeyword*> map;
        for (const RtfKeyword& keyword : kKeywords) map.emplace(keyword.name, &keyword); // first one counts
        return map;
    }();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

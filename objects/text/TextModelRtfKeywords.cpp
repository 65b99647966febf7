#include "objects/text/TextModelRtfKeywords.h"

#include "platform/richtext/RtfKeywords.h"

#include <array>

namespace {

using K = RtfKeywordKind;
using P = RtfProperty;
using S = RtfSpecial;
using I = RtfItem;
using D = RtfDestinationKeyword;
using W = plat::RtfWord;

constexpr int Id(auto value) { return static_cast<int>(value); }

// Section break kinds, page number formats and justifications as the keywords set them.
enum { kBreakNone, kBreakColumn, kBreakEven, kBreakOdd, kBreakPage };
enum { kPageDecimal, kPageUpperRoman, kPageLowerRoman, kPageUpperLetter, kPageLowerLetter };
enum { kJustifyLeft, kJustifyRight, kJustifyCentre, kJustifyFull };

constexpr std::array kKeywords = std::to_array<RtfKeyword>({
    {W::ColourIndex, 0, false, K::Property, Id(P::ColourIndex)},
    {W::DefaultFont, 0, false, K::Item, Id(I::DefaultFont)},
    {W::Font, 0, false, K::Item, Id(I::Font)},
    {W::FontTypeNil, 0, false, K::Item, Id(I::FontTypeRaster)},
    {W::FontTypeTrueType, 0, false, K::Item, Id(I::FontTypeScalable)},
    {W::CharScale, 100, false, K::Property, Id(P::CharScale)},
    {W::FontSize, 14, false, K::Property, Id(P::FontSize)},
    {W::AssociatedFont, 0, false, K::Item, Id(I::AssociatedFont)},
    {W::Bold, 1, false, K::Property, Id(P::Bold)},
    {W::Underline, 1, false, K::Property, Id(P::Underline)},
    {W::Italic, 1, false, K::Property, Id(P::Italic)},
    {W::LeftIndent, 0, false, K::Property, Id(P::LeftIndent)},
    {W::RightIndent, 0, false, K::Property, Id(P::RightIndent)},
    {W::FirstIndent, 0, false, K::Property, Id(P::FirstIndent)},
    {W::Columns, 0, false, K::Property, Id(P::Columns)},
    {W::BreakNone, kBreakNone, true, K::Property, Id(P::SectionBreak)},
    {W::BreakColumn, kBreakColumn, true, K::Property, Id(P::SectionBreak)},
    {W::BreakEven, kBreakEven, true, K::Property, Id(P::SectionBreak)},
    {W::BreakOdd, kBreakOdd, true, K::Property, Id(P::SectionBreak)},
    {W::BreakPage, kBreakPage, true, K::Property, Id(P::SectionBreak)},
    {W::PageNumberX, 0, false, K::Property, Id(P::PageNumberX)},
    {W::PageNumberY, 0, false, K::Property, Id(P::PageNumberY)},
    {W::PageNumberDecimal, kPageDecimal, true, K::Property, Id(P::PageNumberFormat)},
    {W::PageNumberUpperRoman, kPageUpperRoman, true, K::Property, Id(P::PageNumberFormat)},
    {W::PageNumberLowerRoman, kPageLowerRoman, true, K::Property, Id(P::PageNumberFormat)},
    {W::PageNumberUpperLetter, kPageUpperLetter, true, K::Property, Id(P::PageNumberFormat)},
    {W::PageNumberLowerLetter, kPageLowerLetter, true, K::Property, Id(P::PageNumberFormat)},
    {W::AlignCentre, kJustifyCentre, true, K::Property, Id(P::Justification)},
    {W::AlignLeft, kJustifyLeft, true, K::Property, Id(P::Justification)},
    {W::AlignRight, kJustifyRight, true, K::Property, Id(P::Justification)},
    {W::AlignJustify, kJustifyFull, true, K::Property, Id(P::Justification)},
    {W::PaperWidth, 12240, false, K::Property, Id(P::PaperWidth)},
    {W::PaperHeight, 15480, false, K::Property, Id(P::PaperHeight)},
    {W::MarginLeft, 1800, false, K::Property, Id(P::MarginLeft)},
    {W::MarginRight, 1800, false, K::Property, Id(P::MarginRight)},
    {W::MarginTop, 1440, false, K::Property, Id(P::MarginTop)},
    {W::MarginBottom, 1440, false, K::Property, Id(P::MarginBottom)},
    {W::PageStart, 1, true, K::Property, Id(P::PageStart)},
    {W::FacingPages, 1, true, K::Property, Id(P::FacingPages)},
    {W::Landscape, 1, true, K::Property, Id(P::Landscape)},
    {W::ParagraphDefaults, 0, false, K::Special, Id(S::ParagraphDefaults)},
    {W::Plain, 0, false, K::Special, Id(S::Plain)},
    {W::SectionDefaults, 0, false, K::Special, Id(S::SectionDefaults)},
    {W::Paragraph, 0, false, K::Special, Id(S::Paragraph)},
    {W::Tab, 0, false, K::Character, '\t'},
    {W::LeftDoubleQuote, 0, false, K::Character, '"'},
    {W::RightDoubleQuote, 0, false, K::Character, '"'},
    {W::OptionalDestination, 0, false, K::Special, Id(S::SkipUnknown)},
    {W::Author, 0, false, K::Destination, Id(D::Other)},
    {W::BackupTime, 0, false, K::Destination, Id(D::Other)},
    {W::ColourTable, 0, false, K::Destination, Id(D::Other)},
    {W::Comment, 0, false, K::Destination, Id(D::Other)},
    {W::CreationTime, 0, false, K::Destination, Id(D::Other)},
    {W::DocumentComment, 0, false, K::Destination, Id(D::Other)},
    {W::FontTable, 0, false, K::Destination, Id(D::FontTable)},
    {W::Footer, 0, false, K::Destination, Id(D::Other)},
    {W::FooterFirst, 0, false, K::Destination, Id(D::Other)},
    {W::FooterLeft, 0, false, K::Destination, Id(D::Other)},
    {W::FooterRight, 0, false, K::Destination, Id(D::Other)},
    {W::Footnote, 0, false, K::Destination, Id(D::Other)},
    {W::FootnoteContinuationNotice, 0, false, K::Destination, Id(D::Other)},
    {W::FootnoteSeparator, 0, false, K::Destination, Id(D::Other)},
    {W::FootnoteContinuationSeparator, 0, false, K::Destination, Id(D::Other)},
    {W::Header, 0, false, K::Destination, Id(D::Other)},
    {W::HeaderFirst, 0, false, K::Destination, Id(D::Other)},
    {W::HeaderLeft, 0, false, K::Destination, Id(D::Other)},
    {W::HeaderRight, 0, false, K::Destination, Id(D::Other)},
    {W::Info, 0, false, K::Destination, Id(D::Other)},
    {W::Keywords, 0, false, K::Destination, Id(D::Other)},
    {W::Operator, 0, false, K::Destination, Id(D::Other)},
    {W::Picture, 0, false, K::Destination, Id(D::Other)},
    {W::PrintTime, 0, false, K::Destination, Id(D::Other)},
    {W::Private1, 0, false, K::Destination, Id(D::Other)},
    {W::RevisionTime, 0, false, K::Destination, Id(D::Other)},
    {W::IndexRangeEnd, 0, false, K::Destination, Id(D::Other)},
    {W::StyleSheet, 0, false, K::Destination, Id(D::Other)},
    {W::Subject, 0, false, K::Destination, Id(D::Other)},
    {W::ContentsEntry, 0, false, K::Destination, Id(D::Other)},
    {W::Title, 0, false, K::Destination, Id(D::Other)},
    {W::IndexText, 0, false, K::Destination, Id(D::Other)},
    {W::IndexEntry, 0, false, K::Destination, Id(D::Other)},
    {W::OpenBrace, 0, false, K::Character, '{'},
    {W::CloseBrace, 0, false, K::Character, '}'},
    {W::Backslash, 0, false, K::Character, '\\'},
    // Characters by number, so RTF pasted from other programs keeps them.
    {W::Unicode, 0, false, K::Special, Id(S::Unicode)},
    // A font's character set decides how its \'xx bytes decode.
    {W::FontCharset, 0, false, K::Item, Id(I::FontCharset)},
    // \loch, \hich and \dbch say which characters the next font selection is for.
    {W::LowAnsiFont, 0, true, K::Special, Id(S::CharacterClassFont)},
    {W::HighAnsiFont, 0, true, K::Special, Id(S::CharacterClassFont)},
    {W::DoubleByteFont, 1, true, K::Special, Id(S::CharacterClassFont)},
    // The embedding group inside a font table entry carries the entry's font type.
    {W::FontEmbedding, 0, false, K::Destination, Id(D::FontEmbedding)},
});

} // namespace

const RtfKeyword* FindRtfKeyword(plat::RtfWord word)
{
    // One slot for every id a word can have.
    static const std::array<const RtfKeyword*, 256> byWord = [] {
        std::array<const RtfKeyword*, 256> index{};
        for (const RtfKeyword& keyword : kKeywords) {
            const RtfKeyword*& entry = index[static_cast<size_t>(keyword.word)];
            if (!entry) entry = &keyword; // the first one counts
        }
        return index;
    }();
    return byWord[static_cast<size_t>(word)];
}

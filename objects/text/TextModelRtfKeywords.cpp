/*
 * Holds the table of RTF control words that the reader acts on and finds a word's entry by its id.
 * An entry pairs the id with a kind, which picks the handler in the reader, and with a value for
 * when the word has no number or its number is ignored. The table is constant; an index over it is
 * built on the first lookup and shared by later ones. A word without an entry gives null, and
 * apart from the three colour words the reader then ignores it, or skips the rest of the group if
 * \* marked it as optional.
 */
#include "objects/text/TextModelRtfKeywords.h"

#include "platform/richtext/RtfKeywords.h"

#include <array>

namespace {

using K = RtfKeywordKind;
using W = plat::RtfWord;

// Section break kinds, page number formats and justifications as the keywords set them.
enum { kBreakNone, kBreakColumn, kBreakEven, kBreakOdd, kBreakPage };
// Decimal is 0, so the cleared section state that \sectd leaves means decimal page numbers, just
// as 0 among the break kinds means no break.
enum { kPageDecimal, kPageUpperRoman, kPageLowerRoman, kPageUpperLetter, kPageLowerLetter };
// Left is 0 to match a cleared paragraph state: \pard resets the justification to 0 and so to
// left. The reader stores these numbers as plain integers, so a new order here changes what its
// stored values mean.
enum { kJustifyLeft, kJustifyRight, kJustifyCentre, kJustifyFull };

// The second column is the value for a word without a number; true in the third makes that value
// hold even when a number is given. So \b gives 1 and \b0 gives 0, while \qc gives 2 whatever
// number follows it. The value plays no part in Destination and Character rows; a Character row
// yields the byte in its last column, and both double quote words yield the same plain quote.
constexpr std::array kKeywords = std::to_array<RtfKeyword>({
    {W::ColourIndex, 0, false, K::Property, 0},
    {W::DefaultFont, 0, false, K::Item, 0},
    {W::Font, 0, false, K::Item, 0},
    {W::FontTypeNil, 0, false, K::Item, 0},
    {W::FontTypeTrueType, 0, false, K::Item, 0},
    {W::CharScale, 100, false, K::Property, 0},
    {W::FontSize, 14, false, K::Property, 0},
    {W::AssociatedFont, 0, false, K::Item, 0},
    {W::Bold, 1, false, K::Property, 0},
    {W::Underline, 1, false, K::Property, 0},
    {W::Italic, 1, false, K::Property, 0},
    {W::LeftIndent, 0, false, K::Property, 0},
    {W::RightIndent, 0, false, K::Property, 0},
    {W::FirstIndent, 0, false, K::Property, 0},
    {W::Columns, 0, false, K::Property, 0},
    {W::BreakNone, kBreakNone, true, K::Property, 0},
    {W::BreakColumn, kBreakColumn, true, K::Property, 0},
    {W::BreakEven, kBreakEven, true, K::Property, 0},
    {W::BreakOdd, kBreakOdd, true, K::Property, 0},
    {W::BreakPage, kBreakPage, true, K::Property, 0},
    {W::PageNumberX, 0, false, K::Property, 0},
    {W::PageNumberY, 0, false, K::Property, 0},
    {W::PageNumberDecimal, kPageDecimal, true, K::Property, 0},
    {W::PageNumberUpperRoman, kPageUpperRoman, true, K::Property, 0},
    {W::PageNumberLowerRoman, kPageLowerRoman, true, K::Property, 0},
    {W::PageNumberUpperLetter, kPageUpperLetter, true, K::Property, 0},
    {W::PageNumberLowerLetter, kPageLowerLetter, true, K::Property, 0},
    {W::AlignCentre, kJustifyCentre, true, K::Property, 0},
    {W::AlignLeft, kJustifyLeft, true, K::Property, 0},
    {W::AlignRight, kJustifyRight, true, K::Property, 0},
    {W::AlignJustify, kJustifyFull, true, K::Property, 0},
    {W::PaperWidth, 12240, false, K::Property, 0},
    {W::PaperHeight, 15480, false, K::Property, 0},
    {W::MarginLeft, 1800, false, K::Property, 0},
    {W::MarginRight, 1800, false, K::Property, 0},
    {W::MarginTop, 1440, false, K::Property, 0},
    {W::MarginBottom, 1440, false, K::Property, 0},
    {W::PageStart, 1, true, K::Property, 0},
    {W::FacingPages, 1, true, K::Property, 0},
    {W::Landscape, 1, true, K::Property, 0},
    {W::ParagraphDefaults, 0, false, K::Special, 0},
    {W::Plain, 0, false, K::Special, 0},
    {W::SectionDefaults, 0, false, K::Special, 0},
    {W::Paragraph, 0, false, K::Special, 0},
    {W::Tab, 0, false, K::Character, '\t'},
    {W::LeftDoubleQuote, 0, false, K::Character, '"'},
    {W::RightDoubleQuote, 0, false, K::Character, '"'},
    {W::OptionalDestination, 0, false, K::Special, 0},
    {W::Author, 0, false, K::Destination, 0},
    {W::BackupTime, 0, false, K::Destination, 0},
    {W::ColourTable, 0, false, K::Destination, 0},
    {W::Comment, 0, false, K::Destination, 0},
    {W::CreationTime, 0, false, K::Destination, 0},
    {W::DocumentComment, 0, false, K::Destination, 0},
    {W::FontTable, 0, false, K::Destination, 0},
    {W::Footer, 0, false, K::Destination, 0},
    {W::FooterFirst, 0, false, K::Destination, 0},
    {W::FooterLeft, 0, false, K::Destination, 0},
    {W::FooterRight, 0, false, K::Destination, 0},
    {W::Footnote, 0, false, K::Destination, 0},
    {W::FootnoteContinuationNotice, 0, false, K::Destination, 0},
    {W::FootnoteSeparator, 0, false, K::Destination, 0},
    {W::FootnoteContinuationSeparator, 0, false, K::Destination, 0},
    {W::Header, 0, false, K::Destination, 0},
    {W::HeaderFirst, 0, false, K::Destination, 0},
    {W::HeaderLeft, 0, false, K::Destination, 0},
    {W::HeaderRight, 0, false, K::Destination, 0},
    {W::Info, 0, false, K::Destination, 0},
    {W::Keywords, 0, false, K::Destination, 0},
    {W::Operator, 0, false, K::Destination, 0},
    {W::Picture, 0, false, K::Destination, 0},
    {W::PrintTime, 0, false, K::Destination, 0},
    {W::Private1, 0, false, K::Destination, 0},
    {W::RevisionTime, 0, false, K::Destination, 0},
    {W::IndexRangeEnd, 0, false, K::Destination, 0},
    {W::StyleSheet, 0, false, K::Destination, 0},
    {W::Subject, 0, false, K::Destination, 0},
    {W::ContentsEntry, 0, false, K::Destination, 0},
    {W::Title, 0, false, K::Destination, 0},
    {W::IndexText, 0, false, K::Destination, 0},
    {W::IndexEntry, 0, false, K::Destination, 0},
    {W::OpenBrace, 0, false, K::Character, '{'},
    {W::CloseBrace, 0, false, K::Character, '}'},
    {W::Backslash, 0, false, K::Character, '\\'},
    // Characters by number, so RTF pasted from other programs keeps them.
    {W::Unicode, 0, false, K::Special, 0},
    // A font's character set decides how its \'xx bytes decode.
    {W::FontCharset, 0, false, K::Item, 0},
    // \loch, \hich and \dbch say which characters the next font selection is for.
    {W::LowAnsiFont, 0, true, K::Special, 0},
    {W::HighAnsiFont, 0, true, K::Special, 0},
    {W::DoubleByteFont, 1, true, K::Special, 0},
    // The embedding group inside a font table entry carries the entry's font type.
    {W::FontEmbedding, 0, false, K::Destination, 0},
});

} // namespace

// Uses the id itself as the array position, so no search is needed. Ids must stay below 256, since
// the position is not checked. The result points into the constant table, so it stays valid while
// the program runs and the caller must not free it.
const RtfKeyword* FindRtfKeyword(plat::RtfWord word)
{
    // One slot for every id a word can have.
    static const std::array<const RtfKeyword*, 256> byWord = [] {
        // The braces set each slot to null first, so ids without a row come out as unknown.
        std::array<const RtfKeyword*, 256> index{};
        for (const RtfKeyword& keyword : kKeywords) {
            // A reference to the slot, so that the assignment below fills the array and not a copy
            // of the pointer.
            const RtfKeyword*& entry = index[static_cast<size_t>(keyword.word)];
            if (!entry) entry = &keyword; // the first one counts
        }
        return index;
    }();
    return byWord[static_cast<size_t>(word)];
}

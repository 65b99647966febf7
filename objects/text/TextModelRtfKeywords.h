#pragma once
// What the control words the paragraph-model RTF reader knows do to it.

#include "platform/richtext/RtfKeywords.h"

#include <cstdint>
#include <string_view>

enum class RtfKeywordKind { Character, Destination, Property, Special, Item };

// Properties kept in the reader's state; only the character ones reach the model.
enum class RtfProperty {
    ColourIndex,
    CharScale,
    FontSize,
    Bold,
    Underline,
    Italic,
    LeftIndent,
    RightIndent,
    FirstIndent,
    Justification,
    Columns,
    SectionBreak,
    PageNumberX,
    PageNumberY,
    PageNumberFormat,
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    PageStart,
    FacingPages,
    Landscape,
};

enum class RtfSpecial {
    Paragraph,
    Plain,
    ParagraphDefaults,
    SectionDefaults,
    SkipUnknown,
    Unicode,
    CharacterClassFont
};

enum class RtfItem { Font, AssociatedFont, DefaultFont, FontTypeRaster, FontTypeScalable, FontCharset };

enum class RtfDestinationKeyword { FontTable, FontEmbedding, Other };

struct RtfKeyword {
    plat::RtfWord word;
    int32_t defaultValue; // the value without a parameter, or always with useDefault
    bool useDefault;
    RtfKeywordKind kind;
    int index; // an RtfProperty, RtfSpecial, RtfItem or RtfDestinationKeyword, or the character
};

// Null for a word the reader does not know.
const RtfKeyword* FindRtfKeyword(plat::RtfWord word);

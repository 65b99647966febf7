/*
 * Converts line spacings between the packed word, its rule and value, and the form a rich-text
 * control takes.
 */
#include "common/LineSpacingCode.h"

std::optional<LineSpacing> DecodeLineSpacing(uint32_t word)
{
    const uint32_t rule = word >> 24;
    // The mixed marker 0x0FFFFFFF gives rule 15, so it decodes to nothing; bits 16-23 are dropped
    // unchecked.
    if (rule > static_cast<uint32_t>(LineSpacingRule::Multiple)) return std::nullopt;
    return LineSpacing{static_cast<LineSpacingRule>(rule), static_cast<uint16_t>(word & 0xFFFF)};
}

uint32_t EncodeLineSpacing(LineSpacing spacing) { return (static_cast<uint32_t>(spacing.rule) << 24) | spacing.value; }

ControlLineSpacing ToControlLineSpacing(LineSpacing spacing, double zoom)
{
    switch (spacing.rule) {
    case LineSpacingRule::Single: return {LineSpacingRule::Multiple, 20};
    case LineSpacingRule::OneAndAHalf: return {LineSpacingRule::Multiple, 30};
    case LineSpacingRule::Double: return {LineSpacingRule::Multiple, 40};
    case LineSpacingRule::Multiple: return {LineSpacingRule::Multiple, spacing.value};
    case LineSpacingRule::AtLeast:
    case LineSpacingRule::Exactly: break;
    }
    // Only at-least and exact heights get here: 15 twips at zoom 1.5 give 22.
    return {spacing.rule, static_cast<int32_t>(spacing.value * zoom)};
}

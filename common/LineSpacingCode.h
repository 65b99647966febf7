#pragma once
// The line-spacing word that text formats store and the text-editor messages carry: bits
// 24-31 the rule, bits 0-15 the value. Rules: 0 single, 1 one and a half, 2 double, 3 at
// least (value in twips), 4 exactly (twips), 5 multiple (twentieths of a line).

#include <cstdint>
#include <optional>

inline constexpr uint32_t kMixedLineSpacing = 0x0FFFFFFF; // reported when a selection mixes spacings

enum class LineSpacingRule : uint8_t {
    Single = 0,
    OneAndAHalf = 1,
    Double = 2,
    AtLeast = 3,
    Exactly = 4,
    Multiple = 5
};

struct LineSpacing {
    LineSpacingRule rule = LineSpacingRule::Single;
    uint16_t value = 0;
};

// The rule and value of a word; nothing for words from 0x06000000 up, which editors ignore.
std::optional<LineSpacing> DecodeLineSpacing(uint32_t word);
uint32_t EncodeLineSpacing(LineSpacing spacing);

// What an editor gives its rich-text control: single, one and a half and double become
// multiples of 20, 30 and 40 twentieths; a multiple keeps its value; at-least and exact
// heights scale with the zoom (truncated), since the control lays the text out zoomed.
struct ControlLineSpacing {
    LineSpacingRule rule = LineSpacingRule::Multiple; // Multiple, AtLeast or Exactly
    int32_t amount = 20;                              // twentieths of a line, or twips
};
ControlLineSpacing ToControlLineSpacing(LineSpacing spacing, double zoom);

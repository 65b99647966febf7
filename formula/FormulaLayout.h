#pragma once
// What node layout needs of a device context, and the library's cache of the font
// metrics that every node of a layout shares.

#include <cstdint>
#include <string_view>

namespace formula {

class FormulaDC {
public:
    virtual ~FormulaDC() = default;
    // Width of the text in the selected font.
    virtual int32_t TextWidth(std::string_view text) = 0;
    // Width of the character with that code (0-255).
    virtual int32_t CharWidth(unsigned char code) = 0;
    // The font's height plus its external leading.
    virtual int32_t FontLineHeight() = 0;
};

struct LayoutMetrics {
    int32_t charWidths[256] = {};
    bool measured = false;
    int32_t lineHeight = 16;
    int32_t halfLineHeight = 4;
};

LayoutMetrics& Metrics();
// Measures the font once after any node was created.
void CacheFontMetrics(FormulaDC& dc);
// Constructing a node clears the width table, so the next layout measures again.
void InvalidateFontMetrics();

// The indent of statements inside IF, ELSE, SWITCH and CASE.
constexpr int32_t kBlockIndent = 48;
// Rows are as wide as the formula window's drawing area.
constexpr int32_t kRowWidth = 1024;

} // namespace formula

/*
 * Holds the colour tables as function-local statics, built on first use and valid by reference
 * from then on. The fill table takes its last 40 entries from the colour table, so a colour
 * changed there changes in both pickers.
 */
#include "services/utility/ColorTables.h"

#include <algorithm>

const std::array<NamedColor, 40>& ColorTable()
{
    // Red is in the low byte: 0x003399 is red 0x99, green 0x33, blue 0. With 8 columns, index 8
    // (0x000080) starts the second row.
    static const std::array<NamedColor, 40> table{{
        {0x000000, 40010}, {0x003399, 40011}, {0x003333, 40012}, {0x003300, 40013}, {0x663300, 40014},
        {0x800000, 40015}, {0x993333, 40016}, {0x333333, 40064}, {0x000080, 40017}, {0x0066FF, 40018},
        {0x008080, 40019}, {0x008000, 40020}, {0x808000, 40021}, {0xFF0000, 40022}, {0x996666, 40023},
        {0x808080, 40057}, {0x0000FF, 40024}, {0x0099FF, 40025}, {0x00CC99, 40026}, {0x669933, 40027},
        {0xCCCC33, 40028}, {0xFF6633, 40029}, {0x800080, 40030}, {0x979797, 40055}, {0xFF00FF, 40031},
        {0x00CCFF, 40032}, {0x00FFFF, 40033}, {0x00FF00, 40034}, {0xFFFF00, 40035}, {0xFFCC00, 40036},
        {0x663399, 40037}, {0xC0C0C0, 40051}, {0xCC99FF, 40038}, {0x99CCFF, 40039}, {0x99FFFF, 40040},
        {0xCCFFCC, 40041}, {0xFFFFCC, 40042}, {0xFFCC99, 40043}, {0xFF99CC, 40044}, {0xFFFFFF, 40045},
    }};
    return table;
}

const std::array<NamedColor, 64>& FillTable()
{
    static const std::array<NamedColor, 64> table = [] {
        std::array<NamedColor, 64> fill{{
            {0xFFFFFF, 40045}, {0xF3F3F3, 40046}, {0xE6E6E6, 40047}, {0xE0E0E0, 40048}, {0xDADADA, 40049},
            {0xCCCCCC, 40050}, {0xC0C0C0, 40051}, {0xB3B3B3, 40052}, {0xA6A6A6, 40053}, {0xA0A0A0, 40054},
            {0x999999, 40055}, {0x8D8D8D, 40056}, {0x808080, 40057}, {0x737373, 40058}, {0x666666, 40059},
            {0x606060, 40060}, {0x5A5A5A, 40061}, {0x4D4D4D, 40062}, {0x404040, 40063}, {0x333333, 40064},
            {0x262626, 40065}, {0x202020, 40066}, {0x1A1A1A, 40067}, {0x0D0D0D, 40068},
        }};
        // Colour i lands at 24 + i, ending at 63. Some greys thus occur twice: 0x808080 is at 12
        // and 39, and IndexOfColor returns 12.
        std::copy(ColorTable().begin(), ColorTable().end(), fill.begin() + 24);
        return fill;
    }();
    return table;
}

#pragma once
// Fill-out mode on screen shows every colour an object draws 75 % towards white.

#include "platform/com/ComBase.h"

// Each of red, green and blue becomes c + (256 - c) * 0.75, truncated and limited to 255;
// the byte above them is dropped, so "no colour" (-2) comes out white.
constexpr COLORREF LightenColor(COLORREF colour)
{
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned c = (colour >> shift) & 0xFF;
        const unsigned lightened = c + (256 - c) * 3 / 4;
        result |= static_cast<COLORREF>(lightened > 255 ? 255 : lightened) << shift;
    }
    return result;
}
static_assert(LightenColor(0x000000) == 0xC0C0C0);
static_assert(LightenColor(0x808080) == 0xE0E0E0);
static_assert(LightenColor(static_cast<COLORREF>(-2)) == 0xFFFFFF);

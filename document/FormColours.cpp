/*
 * Derives display colours by arithmetic on the three colour channels, and falls back to a fixed
 * grey for fill areas and shadows when the primary screen has 8 bits of depth or fewer.
 */
#include "document/FormColours.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Each channel moved the given share of the way to white, truncated, at most 255.
COLORREF MixTowardsWhite(COLORREF colour, double share)
{
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((colour >> shift) & 0xFF);
        // Truncation matters: channel 0 with share 0.6 gives 153.6, stored as 153; 255 gives 255.6
        // and stays 255.
        const int mixed = std::min(255, static_cast<int>(channel + (256 - channel) * share));
        result |= static_cast<COLORREF>(mixed) << shift;
    }
    return result;
}

bool PaletteScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->depth() <= 8;
}

} // namespace

namespace form_colours {

COLORREF Lightened(COLORREF colour) { return MixTowardsWhite(colour, 0.75); }

COLORREF FillArea(COLORREF colour)
{
    const COLORREF mixed = PaletteScreen() ? 0x808080 : MixTowardsWhite(colour, 0.6);
    // The mask flips only the three channels: black mixes to 0x999999 and comes out as 0x666666,
    // white comes out as 0.
    return mixed ^ 0xFFFFFF;
}

COLORREF Shadow() { return PaletteScreen() ? 0x808080 : 0x404040; }

} // namespace form_colours

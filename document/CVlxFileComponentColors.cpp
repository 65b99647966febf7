// Colours the objects ask the document for: the washed-out fill-out appearance, the
// colour of fill-in areas and the shadow colour, the last two by the screen's depth.

#include "document/CVlxFileComponent.h"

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

HRESULT CVlxFileComponent::LightenColor(COLORREF* colour)
{
    if (!colour) return E_FAIL;
    *colour = MixTowardsWhite(*colour, 0.75);
    return S_OK;
}

HRESULT CVlxFileComponent::GetFillAreaColor(COLORREF* colour)
{
    if (!colour) return E_FAIL;
    const COLORREF mixed = PaletteScreen() ? 0x808080 : MixTowardsWhite(*colour, 0.6);
    *colour = mixed ^ 0xFFFFFF;
    return S_OK;
}

HRESULT CVlxFileComponent::GetShadowColor(COLORREF* out)
{
    if (!out) return E_FAIL;
    *out = PaletteScreen() ? 0x808080 : 0x404040;
    return S_OK;
}

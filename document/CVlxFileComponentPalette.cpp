// The palette slots, kept by the document's palette.

#include "document/CVlxFileComponent.h"

// The choice itself is made by m_palette from the current page's layers; E_FAIL means there was no
// layer list or nothing was selected.
HRESULT CVlxFileComponent::SelectPaletteImage()
{
    VlxLayerList* layers = nullptr;
    if (FAILED(GetLayerList(&layers, -1)) || !layers) return E_FAIL;
    plat::Window* view = nullptr;
    // The result is not checked: without a view, SelectFrom is still called, with null.
    GetViewWindow(&view);
    return m_palette.SelectFrom(*layers, view) ? S_OK : E_FAIL;
}

IUnknown* CVlxFileComponent::GetPaletteImage() { return m_palette.Image(); }

HRESULT CVlxFileComponent::SetPaletteImage(IUnknown* image)
{
    m_palette.SetImage(image);
    return S_OK;
}

plat::HPALETTE CVlxFileComponent::GetPalette() { return m_palette.Palette(); }

HRESULT CVlxFileComponent::SetPalette(plat::HPALETTE palette)
{
    m_palette.SetPalette(palette);
    return S_OK;
}

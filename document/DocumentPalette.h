#pragma once
// The document's palette: the picture whose colours the view realises (the first image
// object on a visible layer of the current page, when one is chosen) and the palette a
// host hands over.

#include "common/api/VlxLists.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiObjects.h"

namespace plat {
class Window;
}

class DocumentPalette {
public:
    IUnknown* Image() const { return m_image.Get(); }
    void SetImage(IUnknown* image);
    plat::HPALETTE Palette() const { return m_palette; }
    void SetPalette(plat::HPALETTE palette) { m_palette = palette; }

    // Makes the first image object on a visible layer of layers the palette picture and
    // asks view to realise it; without one, the palette picture is dropped and false returned.
    bool SelectFrom(const VlxLayerList& layers, plat::Window* view);

private:
    plat::ComPtr<IUnknown> m_image;     // counted: the image object may go first
    plat::HPALETTE m_palette = nullptr; // not owned
};

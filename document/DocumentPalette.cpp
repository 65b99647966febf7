/*
 * Walks the layers and their objects in list order until an image object gives its image
 * interface, tells that object to become the palette picture and then notifies the view. If the
 * walk finds none, the stored picture is released.
 */
#include "document/DocumentPalette.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/Window.h"

namespace {

// Asks the form view to realise the document palette again; wParam 1 repaints.
constexpr UINT kRealizePaletteMessage = 0xFC0;

} // namespace

void DocumentPalette::SetImage(IUnknown* image) { m_image = plat::ComPtr<IUnknown>(image); }

bool DocumentPalette::SelectFrom(const VlxLayerList& layers, plat::Window* view)
{
    for (CVlxLayerBase* layer : layers) {
        if (!layer || !layer->GetRecord() || layer->GetRecord()->visible == 0) continue;
        VlxObjectList* objects = layer->GetObjectList();
        if (!objects) continue;
        for (CVlxObjectBase* object : *objects) {
            IObjComponent* core = object ? object->Core() : nullptr;
            if (!core || core->GetKind() != kKindImage) continue;
            plat::ComPtr<IImageObject> image;
            // An object of image kind without this interface is passed over and the search goes
            // on.
            if (FAILED(core->QueryInterface(IID_IImageObject, image.PutVoid())) || !image) continue;
            // m_image is not assigned here; only the image object is told.
            image->SetAsPaletteImage();
            if (view) view->SendMessage(kRealizePaletteMessage, 1, 0);
            return true;
        }
    }
    SetImage(nullptr);
    return false;
}

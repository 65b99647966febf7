// The document's palette picture: the picture of the first image object on the current
// page, whose colours the view realises.

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/CVlxFileComponent.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/Window.h"

namespace {

// Asks the form view to realise the document palette again; wParam 1 repaints.
constexpr UINT kRealizePaletteMessage = 0xFC0;

} // namespace

HRESULT CVlxFileComponent::SelectPaletteImage()
{
    VlxLayerList* layers = nullptr;
    if (FAILED(GetLayerList(&layers, -1)) || !layers) return E_FAIL;
    for (CVlxLayerBase* layer : *layers) {
        if (!layer || !layer->GetRecord() || layer->GetRecord()->visible == 0) continue;
        VlxObjectList* objects = layer->GetObjectList();
        if (!objects) continue;
        for (CVlxObjectBase* object : *objects) {
            IObjComponent* core = object ? object->Core() : nullptr;
            if (!core || core->GetKind() != kKindImage) continue;
            plat::ComPtr<IImageObject> image;
            if (FAILED(core->QueryInterface(IID_IImageObject, image.PutVoid())) || !image) continue;
            image->SetAsPaletteImage();
            plat::Window* view = nullptr;
            GetViewWindow(&view);
            if (view) view->SendMessage(kRealizePaletteMessage, 1, 0);
            return S_OK;
        }
    }
    SetPaletteImage(nullptr);
    return E_FAIL;
}

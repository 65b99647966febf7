// Moving the fill-in from field to field of the current page in layer order (Tab and
// Shift+Tab of the fill-in control).

#include "document/CVlxFileComponent.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/FillFieldWalk.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/Messages.h"

#include <vector>

namespace {

// The objects of a page in layer order with what the walk needs of each.
struct PageRing {
    std::vector<CVlxObjectBase*> objects;
    std::vector<FillWalkEntry> entries;
};

PageRing RingOfLayers(const VlxLayerList& layers)
{
    PageRing ring;
    for (CVlxLayerBase* layer : layers) {
        const bool visible = layer->GetRecord()->visible != 0;
        for (CVlxObjectBase* object : *layer->GetObjectList()) {
            IObjComponent* core = object->Core();
            ring.objects.push_back(object);
            ring.entries.push_back({visible, core && core->GetParentTableId() != 0, object->HasFillWindow() != 0});
        }
    }
    return ring;
}

// Position of the object holding the focus (its own id, or its table's for a cell field).
std::optional<size_t> FocusedIndex(const PageRing& ring, LONG focusId)
{
    if (focusId == 0) return std::nullopt;
    for (size_t index = 0; index < ring.objects.size(); ++index) {
        IObjComponent* core = ring.objects[index]->Core();
        if (core && core->GetId() == focusId) return index;
    }
    return std::nullopt;
}

bool ToggleInto(CVlxObjectBase* object, bool forward)
{
    IDrawObject* draw = object->DrawObject();
    return draw && draw->ToggleFillIn(forward ? TRUE : FALSE) != 0;
}

} // namespace

HRESULT CVlxFileComponent::NextFillField() { return MoveFillField(true); }

HRESULT CVlxFileComponent::PrevFillField() { return MoveFillField(false); }

HRESULT CVlxFileComponent::MoveFillField(bool forward)
{
    VlxLayerList* layers = nullptr;
    GetLayerList(&layers, -1);
    const PageRing ring = layers ? RingOfLayers(*layers) : PageRing{};

    if (const auto focused = FocusedIndex(ring, m_focusField[0])) {
        CVlxObjectBase* current = ring.objects[*focused];
        if (ToggleInto(current, forward)) {
            EnsureEditVisible();
            return S_OK;
        }
        const auto next = NextFillStop(ring.entries, *focused, forward);
        if (!next) {
            if (m_editWindow && plat::IsWindow(m_editWindow)) plat::SendMessage(m_editWindow, plat::WM_CLOSE);
            m_focusField[0] = m_focusField[1] = 0;
            m_editWindow = nullptr;
            return S_OK;
        }
        if (ToggleInto(ring.objects[*next], forward)) EnsureEditVisible();
        return S_OK;
    }

    if (!layers || layers->empty()) return E_FAIL;
    for (size_t index : FillStopsInOrder(ring.entries, forward)) {
        if (ToggleInto(ring.objects[index], forward)) {
            EnsureEditVisible();
            break;
        }
    }
    return S_OK;
}

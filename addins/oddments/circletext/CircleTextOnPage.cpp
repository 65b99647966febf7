/*
 * Finds the circle texts among the objects of a document's layers and calls back with host and
 * record. Each object is tested first as a circle text and then as a table, whose cell objects go
 * through the same test. Tables inside cells are not searched further.
 */
#include "addins/oddments/circletext/CircleTextOnPage.h"

#include "addins/oddments/api/AddInKindInterfaces.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "platform/com/ComPtr.h"

namespace {

// The circle text an external object holds; null for every other object. Each server
// object answers every kind interface, so the host's identity names the kind.
IDBTextAddIn* CircleTextOfHost(IObjComponent* core)
{
    plat::ComPtr<IExternalObject> external;
    if (!core || FAILED(core->QueryInterface(IID_IExternalObject, external.PutVoid())) || !external) return nullptr;
    AddInIdentityBlock identity;
    if (FAILED(external->GetAddInIdentity(&identity)) || identity.kind != IID_IDBTextAddIn) return nullptr;
    IUnknown* addIn = nullptr;
    if (FAILED(external->GetAddIn(&addIn)) || !addIn) return nullptr;
    plat::ComPtr<IDBTextAddIn> circleText;
    addIn->QueryInterface(IID_IDBTextAddIn, circleText.PutVoid());
    // The ComPtr gives up its reference on return, so the caller gets a borrowed pointer: it must
    // not release it or keep it beyond the host's life.
    return circleText.Get(); // the host holds the add-in
}

} // namespace

void ForEachCircleTextOnPage(IFileComponent* document,
                             const std::function<void(IObjComponent* host, const CircleTextRecord& record)>& visit)
{
    VlxLayerList* layers = nullptr;
    if (!document || FAILED(document->GetLayerList(&layers, -1)) || !layers) return;
    const auto visitCore = [&](IObjComponent* core) {
        IDBTextAddIn* circleText = CircleTextOfHost(core);
        if (!circleText) return;
        CircleTextRecord record;
        circleText->GetCircleTextLayout(reinterpret_cast<uint8_t*>(&record));
        // Runs while the layer and object lists are being iterated, so visit must not add or
        // remove objects.
        visit(core, record);
    };
    for (CVlxLayerBase* layer : *layers) {
        VlxObjectList* objects = layer ? layer->GetObjectList() : nullptr;
        if (!objects) continue;
        for (CVlxObjectBase* object : *objects) {
            IObjComponent* core = object ? object->Core() : nullptr;
            if (!core) continue;
            visitCore(core);
            plat::ComPtr<ITableObject> table;
            // Most objects end here, already visited; only tables go on to their cells.
            if (FAILED(core->QueryInterface(IID_ITableObject, table.PutVoid())) || !table) continue;
            if (VlxObjectList* cells = table->GetCellObjectList())
                for (CVlxObjectBase* cell : *cells) visitCore(cell ? cell->Core() : nullptr);
        }
    }
}

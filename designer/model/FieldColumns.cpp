/*
 * Walks the form page by page, layer by layer, and calls RegisterField on each data field outside
 * a table whose key finds no column. The database and the page list must both come from the
 * document first; without either, the walk does not start. LacksColumn decides for one field at a
 * time by its two-part key.
 */
#include "designer/model/FieldColumns.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"

namespace {

bool LacksColumn(IDBStructure* database, IObjComponent* field)
{
    LONG key[2] = {};
    // A field that cannot give its key counts as having a column, so it is not registered.
    if (FAILED(field->GetFieldKey(key))) return false;
    DBColumn column;
    // Only the outcome of the lookup matters; the column it fills in is dropped.
    return FAILED(database->GetColumnByKey(key[0], key[1], &column));
}

} // namespace

void RegisterFieldsWithoutColumn(IFileComponent* document)
{
    IDBStructure* database = nullptr;
    VlxPageList* pages = nullptr;
    if (!document || FAILED(document->GetDBComponent(&database)) || !database ||
        FAILED(document->GetPageList(&pages)) || !pages)
        return;
    for (CVlxPageBase* page : *pages) {
        VlxLayerList* layers = page ? page->GetLayerList() : nullptr;
        if (!layers) continue;
        for (CVlxLayerBase* layer : *layers) {
            for (CVlxObjectBase* object : *layer->GetObjectList()) {
                IObjComponent* core = object->Core();
                IDrawObject* draw = object->DrawObject();
                // A table registers all its cells at once, and some of them (image cells)
                // register by dropping the column with its values first.
                if (!core || !draw || core->GetKind() == kKindTable || !draw->IsDataField()) continue;
                if (LacksColumn(database, core)) draw->RegisterField();
            }
        }
    }
}

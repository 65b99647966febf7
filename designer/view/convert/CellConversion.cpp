// The convert command on a table's selected cells: each cell's object is replaced inside
// the table, which one undo step restores as it was.
#include "designer/view/convert/ObjectConverter.h"

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CObjectTypeDlg.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/convert/CellKindFilter.h"
#include "designer/view/undo/UndoTypes.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"

#include <algorithm>

// Everything that can refuse the conversion (a missing cell list, a cancelled dialog, an unlisted
// object, a failed creation) is settled before the undo record is sent; from there on the function
// cannot return false.
bool ObjectConverter::ConvertCells(CVlxObjectBase* table)
{
    const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
    VlxObjectList* cellObjects = cells ? cells->GetCellObjectList() : nullptr;
    if (!cellObjects) return false;
    ObjectTypeRecord type;
    if (!ChooseObjectType(&type, CellKindFilter)) return false;

    // A copy, because the loop below rewrites the table's own selected list.
    const VlxObjectList sources = table->SelectedCells();
    std::vector<CVlxTableCell*> holders;
    for (CVlxObjectBase* source : sources) {
        CVlxTableCell* cell = cells->FindCellOfObject(source);
        // An object missing from the list would give the replacement below nothing to replace,
        // leaving the new object unlisted.
        if (!cell || std::find(cellObjects->begin(), cellObjects->end(), source) == cellObjects->end()) return false;
        holders.push_back(cell);
    }
    NewObjects made;
    if (!MakeNewObjects(type, sources.size(), false, &made)) return false;

    const VlxObjectList before{table};
    // The table itself stays and is altered in place, so it is recorded before its first cell
    // changes.
    SendToView(FVM_ADDUNDO, kUndoConvert, reinterpret_cast<plat::LPARAM>(&before));
    VlxObjectList& selected = table->SelectedCells();
    for (size_t i = 0; i < sources.size(); ++i) {
        CVlxObjectBase* source = sources[i];
        CVlxObjectBase* object = made[i].release();
        object->GetExtension()->CopyAttributesFrom(source);
        object->Core()->SetLayer(table->Core()->GetLayer());
        std::replace(cellObjects->begin(), cellObjects->end(), source, object);
        cells->SetCellObject(holders[i], object);
        // Runs while the source still exists: when both are data fields it detaches the source, so
        // that deleting it leaves the column.
        BindField(object, source);
        // The cell stays selected.
        std::replace(selected.begin(), selected.end(), source, object);
        // By now the object list, the cell and the selection all point to the new object.
        delete source;
        SendToFrame(OBM_UPDATEITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 1);
    }
    table->InvalidateOnPage(-1);
    SendToView(FVM_SETMODIFIED, 1, 0);
    return true;
}

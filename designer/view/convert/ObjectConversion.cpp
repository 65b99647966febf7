// The convert command on the selected objects: each is replaced in its place in its layer.
#include "designer/view/convert/ObjectConverter.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/pages/CObjectTypeDlg.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/undo/UndoTypes.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"

#include <algorithm>

namespace {

// The layer list entry that holds the object; null when its layer does not list it.
CVlxObjectBase** PlaceInLayer(CVlxObjectBase* object)
{
    auto* layer = static_cast<CVlxLayerBase*>(object->Core()->GetLayer());
    if (!layer) return nullptr;
    VlxObjectList& objects = *layer->GetObjectList();
    const auto found = std::find(objects.begin(), objects.end(), object);
    return found == objects.end() ? nullptr : &*found;
}

} // namespace

bool ObjectConverter::ConvertObjects()
{
    CSelection& selection = m_view.Selection();
    if (selection.IsEmpty()) return false;
    if (selection.GetCount() == 1) {
        CVlxObjectBase* only = selection.Head();
        if (only->Core()->GetKind() == kKindTable && !only->SelectedCells().empty()) return ConvertCells(only);
    }
    ObjectTypeRecord type;
    if (!ChooseObjectType(&type, nullptr)) return false;

    // Head first, the order the new objects keep in the selection.
    const VlxObjectList sources(selection.Objects().begin(), selection.Objects().end());
    std::vector<CVlxObjectBase**> places;
    for (CVlxObjectBase* source : sources) {
        CVlxObjectBase** place = PlaceInLayer(source);
        if (!place) return false;
        places.push_back(place);
    }
    NewObjects made;
    if (!MakeNewObjects(type, sources.size(), true, &made)) return false;

    SendToView(OBM_SYNCSELECTION, 0, 0);
    // Erases the handles and the frame, and empties the sources' cell lists.
    selection.RemoveAll(TRUE);
    VlxObjectList converted;
    for (size_t i = 0; i < sources.size(); ++i) {
        CVlxObjectBase* source = sources[i];
        CVlxObjectBase* object = made[i].release();
        // The same place in the layer keeps the drawing order.
        *places[i] = object;
        object->GetExtension()->CopyAttributesFrom(source);
        object->Core()->SetLayer(source->Core()->GetLayer());
        BindField(object, source);
        converted.push_back(object);
        const auto id = static_cast<plat::WPARAM>(object->Core()->GetId());
        SendToView(OBM_SELECTITEM, id, 0);
        SendToFrame(OBM_UPDATEITEM, id, 0);
    }
    // Added last first, so that the head stays first.
    selection.AddAll(std::vector<CVlxObjectBase*>(converted.rbegin(), converted.rend()));
    selection.GetBounds();
    for (CVlxObjectBase* object : converted) object->InvalidateOnPage(-1);
    for (CVlxObjectBase* source : sources) source->InvalidateOnPage(-1);
    selection.DrawMultiFrame();

    SendToView(FVM_SETMODIFIED, 1, 0);
    SendToView(FVM_ADDUNDO, kUndoConvert, reinterpret_cast<plat::LPARAM>(&sources));
    for (CVlxObjectBase* source : sources) Destroy(source);
    return true;
}

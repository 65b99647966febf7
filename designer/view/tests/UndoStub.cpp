// A stand-in for the view's undo buffer: records what the view, the selection and the
// objects report, copying the data as the buffer would.
#include "designer/view/tests/ViewDoubles.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelMessages.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IObjComponent.h"

ViewDoubleLog& ViewDoubles()
{
    static ViewDoubleLog log;
    return log;
}

void CVellumixView::AddUndoRecord(LONG type, const void* data, BOOL pending)
{
    UndoCall call{type, pending != FALSE, {}, {}};
    if (type == kUndoMove && data) {
        for (const auto* entry = static_cast<const MoveUndoRecord*>(data); entry->id != 0; ++entry) {
            call.ids.push_back(entry->id);
            call.offsets.push_back({entry->dx, entry->dy});
        }
    } else if (data && type != 16) {
        for (CVlxObjectBase* object : *static_cast<const UndoObjectList*>(data)) call.ids.push_back(object->Core()->GetId());
    }
    ViewDoubles().undo.push_back(call);
}

void CVellumixView::CommitUndoRecord() { ++ViewDoubles().commits; }

/*
 * Passes calls on a view to CVellumixView after noting them in one shared log, so a test can read
 * what the view was asked to do while the real work still happens. Undo records, commits and
 * object creations go to the same ViewDoubleLog, a function-local static that lives until the
 * process ends. Noting comes before the base call, so a creation is logged even when the base
 * makes no object of it.
 */
#include "designer/view/tests/ViewDoubles.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelMessages.h"
#include "designer/view/undo/UndoTypes.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"

ViewDoubleLog& ViewDoubles()
{
    static ViewDoubleLog log;
    return log;
}

namespace {

void LogCreation(LONG kind, std::vector<plat::Point> points)
{
    ViewDoubles().creations.push_back({kind, std::move(points)});
}

} // namespace

CUndoObject* RecordingView::AddUndoRecord(LONG type, const void* data, BOOL pending)
{
    UndoCall call{type, pending != FALSE, {}, {}};
    // The type decides how data is read: a move carries identifiers with offsets, kept in parallel
    // lists, other types a list of objects. For kUndoSetObjectOrder data is not read at all, only
    // the type and the pending flag are logged.
    if (type == kUndoMove && data) {
        for (const MoveUndoRecord& entry : *static_cast<const MoveUndoList*>(data)) {
            call.ids.push_back(entry.id);
            call.offsets.push_back({entry.dx, entry.dy});
        }
    } else if (data && type != kUndoSetObjectOrder) {
        for (CVlxObjectBase* object : *static_cast<const UndoObjectList*>(data))
            call.ids.push_back(object->Core()->GetId());
    }
    ViewDoubles().undo.push_back(call);
    return CVellumixView::AddUndoRecord(type, data, pending);
}

void RecordingView::CommitUndoRecord()
{
    ++ViewDoubles().commits;
    CVellumixView::CommitUndoRecord();
}

// The corners are logged as passed, unsorted: (500, 400) to (100, 200) stays in that order.
#define VLX_LOGGED_RECT_CREATION(Member, kind)                     \
    void RecordingView::Member(LONG x1, LONG y1, LONG x2, LONG y2) \
    {                                                              \
        LogCreation(kind, {{x1, y1}, {x2, y2}});                   \
        CVellumixView::Member(x1, y1, x2, y2);                     \
    }
VLX_LOGGED_RECT_CREATION(CreateLineObject, kKindLine)
VLX_LOGGED_RECT_CREATION(CreateRectObject, kKindRect)
VLX_LOGGED_RECT_CREATION(CreateEllipseObject, kKindEllipse)
VLX_LOGGED_RECT_CREATION(CreateStaticTextObject, kKindStatic)
VLX_LOGGED_RECT_CREATION(CreateEditObject, kKindEdit)
VLX_LOGGED_RECT_CREATION(CreateComboBoxObject, kKindCombo)
VLX_LOGGED_RECT_CREATION(CreateImageObject, kKindImage)
VLX_LOGGED_RECT_CREATION(CreateImageFieldObject, kKindImageField)
VLX_LOGGED_RECT_CREATION(CreateCheckBoxObject, kKindCheckBox)
VLX_LOGGED_RECT_CREATION(CreateTableObject, kKindTable)
#undef VLX_LOGGED_RECT_CREATION

void RecordingView::CreatePolyLineObject(const std::vector<plat::Point>* points)
{
    // points must not be null: the log copies the list before the base class sees it.
    LogCreation(kKindPolyline, *points);
    CVellumixView::CreatePolyLineObject(points);
}

void RecordingView::CreatePolygonObject(const std::vector<plat::Point>* points)
{
    LogCreation(kKindPolygon, *points);
    CVellumixView::CreatePolygonObject(points);
}

void RecordingView::CreateTypedObject(AddInCreateRecord record)
{
    LogCreation(kKindExternal, {{record.left, record.top}, {record.right, record.bottom}});
    CVellumixView::CreateTypedObject(record);
}

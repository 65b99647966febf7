// A stand-in for the view's object creation: records each call and, for rectangle-shaped
// kinds, puts an object of the kind with the dragged rectangle on the current layer.
#include "designer/view/tests/ViewDoubles.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/view/AddInCreateRecord.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/DesignTool.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"

namespace {

// Appends to the list that ViewDoubles() shares with the tests. Points are stored exactly as
// passed in, in call order.
void Record(LONG kind, std::vector<plat::Point> points) { ViewDoubles().creations.push_back({kind, std::move(points)}); }

void Place(CVellumixView* view, LONG kind, plat::Rect r)
{
    // Recording comes before the early returns below, so a test sees the call even if no object
    // can be made. It also comes before Normalize: a drag from (30, 40) to (10, 20) is recorded
    // that way but placed as (10, 20, 30, 40).
    Record(kind, {{r.left, r.top}, {r.right, r.bottom}});
    IFileComponent* document = view->Component();
    CVlxLayerBase* layer = nullptr;
    // Without a document, or with no visible current layer, the call ends silently with just its
    // record. The null test on layer must stay ahead of GetRecord().
    if (!document || FAILED(document->GetCurrentLayer(&layer, -1)) || !layer || !layer->GetRecord()->visible) return;
    CVlxObjectBase* object = nullptr;
    if (FAILED(document->CreateObjectWithId(&object, kind)) || !object) return;
    r.Normalize();
    plat::ComPtr<IRectStyle> style;
    // A kind without IRectStyle skips this step and gets its rectangle from SetPosition alone.
    if (SUCCEEDED(object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid())) && style) style->SetRect(&r);
    object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
    object->Core()->SetLayer(layer);
    layer->GetObjectList()->push_back(object);
    if (!CVellumixView::ToolLock()) view->SetCurrentTool(kToolSelect);
    const std::vector<CVlxObjectBase*> created{object};
    // The undo record is added once the object is in the layer's list, and it names just this
    // object.
    view->AddUndoRecord(1, &created, FALSE);
}

} // namespace

// Corners pass through with no default size, so a click gives an object of zero width and height
// here.
void CVellumixView::CreateRectObject(LONG x1, LONG y1, LONG x2, LONG y2) { Place(this, kKindRect, {x1, y1, x2, y2}); }
void CVellumixView::CreateEllipseObject(LONG x1, LONG y1, LONG x2, LONG y2) { Place(this, kKindEllipse, {x1, y1, x2, y2}); }
void CVellumixView::CreateStaticTextObject(LONG x1, LONG y1, LONG x2, LONG y2) { Place(this, kKindStatic, {x1, y1, x2, y2}); }
void CVellumixView::CreateEditObject(LONG x1, LONG y1, LONG x2, LONG y2) { Place(this, kKindEdit, {x1, y1, x2, y2}); }
void CVellumixView::CreateComboBoxObject(LONG x1, LONG y1, LONG x2, LONG y2) { Place(this, kKindCombo, {x1, y1, x2, y2}); }
void CVellumixView::CreateImageFieldObject(LONG x1, LONG y1, LONG x2, LONG y2) { Place(this, kKindImageField, {x1, y1, x2, y2}); }
void CVellumixView::CreateCheckBoxObject(LONG x1, LONG y1, LONG x2, LONG y2) { Place(this, kKindCheckBox, {x1, y1, x2, y2}); }
// Tables and lines are recorded but not built: a test finds the call in the list, no object on the
// layer, and the current tool unchanged.
void CVellumixView::CreateTableObject(LONG x1, LONG y1, LONG x2, LONG y2) { Record(kKindTable, {{x1, y1}, {x2, y2}}); }
void CVellumixView::CreateLineObject(LONG x1, LONG y1, LONG x2, LONG y2) { Record(kKindLine, {{x1, y1}, {x2, y2}}); }

void CVellumixView::CreateImageObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    Record(kKindImage, {{x1, y1}, {x2, y2}});
    // Unlike Place, this does not ask ToolLock(), so an image returns to the select tool even
    // while the lock is on.
    SetCurrentTool(kToolSelect);
}

// The list is dereferenced straight away, so points must not be null.
void CVellumixView::CreatePolyLineObject(const std::vector<plat::Point>* points) { Record(kKindPolyline, *points); }
void CVellumixView::CreatePolygonObject(const std::vector<plat::Point>* points) { Record(kKindPolygon, *points); }

void CVellumixView::CreateTypedObject(AddInCreateRecord record)
{
    Record(kKindExternal, {{record.left, record.top}, {record.right, record.bottom}});
    // The record's owner is this function once it is called, so the block is freed here even
    // though its contents are not read. A null handle is allowed.
    if (record.points) plat::GlobalFree(record.points);
}

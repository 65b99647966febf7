// The view's creation operations: each hands a creation tool's finished drag to the object
// creator with the view's editing target and undo buffer, and selects what it made, so that
// the next command (properties, Delete, a move by keys) takes the new object.
#include "designer/view/CVellumixView.h"

#include "designer/view/DesignTool.h"
#include "designer/view/creation/ObjectCreator.h"
#include "objects/api/ShapewellClasses.h"

namespace {
ObjectCreator CreatorOf(CVellumixView& view) { return ObjectCreator(view.EditingTarget(), view.UndoBuffer()); }
} // namespace

void CVellumixView::CreateLineObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateLine(x1, y1, x2, y2));
}

void CVellumixView::CreateRectObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateRectKind(kKindRect, x1, y1, x2, y2));
}

void CVellumixView::CreateEllipseObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateRectKind(kKindEllipse, x1, y1, x2, y2));
}

void CVellumixView::CreateStaticTextObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    CVlxObjectBase* label = CreatorOf(*this).CreateRectKind(kKindStatic, x1, y1, x2, y2);
    SelectCreated(label);
    // A label is drawn to be written in: its text is open for typing at once (unless the
    // tool lock keeps drawing labels).
    if (label && CurrentToolId() == kToolSelect) EditLabelInPlace(label, true);
}

void CVellumixView::CreateEditObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateRectKind(kKindEdit, x1, y1, x2, y2));
}

void CVellumixView::CreateComboBoxObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateRectKind(kKindCombo, x1, y1, x2, y2));
}

void CVellumixView::CreateImageObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateRectKind(kKindImage, x1, y1, x2, y2));
}

void CVellumixView::CreateImageFieldObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateRectKind(kKindImageField, x1, y1, x2, y2));
}

void CVellumixView::CreateCheckBoxObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateRectKind(kKindCheckBox, x1, y1, x2, y2));
}

void CVellumixView::CreateTableObject(LONG x1, LONG y1, LONG x2, LONG y2)
{
    SelectCreated(CreatorOf(*this).CreateTable(x1, y1, x2, y2));
}

void CVellumixView::CreatePolyLineObject(const std::vector<plat::Point>* points)
{
    if (points) SelectCreated(CreatorOf(*this).CreatePointShape(kKindPolyline, *points));
}

void CVellumixView::CreatePolygonObject(const std::vector<plat::Point>* points)
{
    if (points) SelectCreated(CreatorOf(*this).CreatePointShape(kKindPolygon, *points));
}

void CVellumixView::CreateTypedObject(AddInCreateRecord record) { SelectCreated(CreatorOf(*this).CreateTyped(record)); }

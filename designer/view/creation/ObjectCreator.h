#pragma once
// Turns a finished drag of a creation tool into a new object on the current layer: made by
// the document with a fresh identifier, sized (small drags get the kind's default size),
// named after its kind and identifier, put on top of the layer's drawing order, shown in
// the object bar, repainted, and recorded as one undo step. A hidden layer refuses it.
// Objects made on a path that then fails never reach a layer and are deleted.

#include "designer/view/creation/AddInCreateRecord.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <string>
#include <vector>

class CreationTarget;
class CUndoRedoBuffer;
class CVlxLayerBase;
class CVlxObjectBase;

class ObjectCreator {
public:
    ObjectCreator(CreationTarget& target, CUndoRedoBuffer& undo) : m_target(target), m_undo(undo) {}

    // The new object, or null when none was made. Corners come in the order the tool
    // recorded them, in document units.
    // Rectangle, ellipse, image field, check box, label, edit field, image and combo box.
    CVlxObjectBase* CreateRectKind(LONG kind, LONG x1, LONG y1, LONG x2, LONG y2);
    CVlxObjectBase* CreateLine(LONG x1, LONG y1, LONG x2, LONG y2);
    // Polyline (at least 2 points) or polygon (at least 3).
    CVlxObjectBase* CreatePointShape(LONG kind, const std::vector<plat::Point>& points);
    CVlxObjectBase* CreateTable(LONG x1, LONG y1, LONG x2, LONG y2);
    // An add-in kind; the record's creation points are freed on every path.
    CVlxObjectBase* CreateTyped(const AddInCreateRecord& record);

private:
    // The current layer; null when there is none, or after message 42000 when it is hidden.
    CVlxLayerBase* WritableLayer();
    // Repaints what the tool drew over the rectangle (document units) at once.
    void RepaintDrag(const plat::Rect& drag);
    // A new object of the kind with a fresh identifier; null when the document made none.
    CVlxObjectBase* Make(LONG kind);
    // Titles the object with the base-name string followed by its identifier.
    void Name(CVlxObjectBase* object, UINT baseName);
    // Titles a new object with its kind's name and its identifier, so that no two objects
    // share a title: data links match columns by title. A title a user gave another object
    // moves the number on to the next free one.
    void Name(CVlxObjectBase* object, const std::string& kindName);
    // Lets the extension copy the geometry, appends the object on top of the layer, tells
    // the object bar and repaints it.
    void Place(CVlxObjectBase* object, CVlxLayerBase* layer);
    // Back to the select tool unless the tool lock is on.
    void EndTool();
    // Marks the document modified and records the new object as one undo step.
    void Record(CVlxObjectBase* object);
    // Selects the object alone and opens the property sheet on the page.
    void SelectAndShowProperties(CVlxObjectBase* object, LONG page);

    CreationTarget& m_target;
    CUndoRedoBuffer& m_undo;
};

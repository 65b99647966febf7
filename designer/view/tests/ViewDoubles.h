#pragma once
// What the view made while a test ran: the creations its tools asked for and the undo records
// it was given, logged by a view that then does the real work.

#include "designer/view/CVellumixView.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct CreationCall {
    LONG kind = 0; // the kind code the view function stands for
    std::vector<plat::Point> points;
};

struct UndoCall {
    LONG type = 0;
    bool pending = false;
    std::vector<LONG> ids;            // objects of a list record
    std::vector<plat::Point> offsets; // move entries (dx, dy) in the order of ids
};

struct ViewDoubleLog {
    std::vector<CreationCall> creations;
    std::vector<UndoCall> undo;
    int commits = 0;
};

ViewDoubleLog& ViewDoubles();

// The real view, logging each creation and undo record into ViewDoubles() first.
class RecordingView : public CVellumixView {
public:
    using CVellumixView::CVellumixView;

    CUndoObject* AddUndoRecord(LONG type, const void* data, BOOL pending) override;
    void CommitUndoRecord() override;

    void CreateLineObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateRectObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateEllipseObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateStaticTextObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateEditObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateComboBoxObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateImageObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateImageFieldObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateCheckBoxObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateTableObject(LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreatePolyLineObject(const std::vector<plat::Point>* points) override;
    void CreatePolygonObject(const std::vector<plat::Point>* points) override;
    void CreateTypedObject(AddInCreateRecord record) override;
};

#pragma once
// The line tool and the point tools built on it: the polyline collects vertices click by
// click (right clicks take them back) and the polygon closes its outline to the first.

#include "designer/view/DesignTool.h"

#include <vector>

class CLineTool : public CDesignTool {
public:
    CLineTool() : CLineTool(kToolLine) {}
    BOOL OnSetCursor(CVellumixView* view, IFileComponent* document, UINT hitTest, UINT message) override;
    void BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y) override;
    void DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateDraggedObject(CVellumixView* view, IFileComponent* document) override;

protected:
    explicit CLineTool(LONG code) : CDesignTool(code) { m_angleConstraint = true; }
    // The segment in exclusive-or, and the measure lines at its end.
    static void DrawSegment(CVellumixView* view, IFileComponent* document, plat::Point from, plat::Point to,
                            bool measureLines);
};

class CPolyLineTool : public CLineTool {
public:
    CPolyLineTool() : CPolyLineTool(kToolPolyLine) {}
    void OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y) override;
    BOOL DragTo(CVellumixView* view, IFileComponent* document, LONG x, LONG y) override;
    void EndDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y, BOOL commit) override;
    void DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateDraggedObject(CVellumixView* view, IFileComponent* document) override;

    const std::vector<plat::Point>& Vertices() const { return m_points; }

protected:
    explicit CPolyLineTool(LONG code) : CLineTool(code) {}
    // The polygon's segment from the first vertex to the pointer (nothing for a polyline).
    virtual void DrawClosingSegment(CVellumixView*, IFileComponent*, plat::Point) {}

    std::vector<plat::Point> m_points;
};

class CPolygonTool : public CPolyLineTool {
public:
    CPolygonTool() : CPolyLineTool(kToolPolygon) {}
    void EndDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y, BOOL commit) override;
    void CreateDraggedObject(CVellumixView* view, IFileComponent* document) override;

protected:
    void DrawClosingSegment(CVellumixView* view, IFileComponent* document, plat::Point to) override;
};

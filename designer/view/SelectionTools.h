#pragma once
// The select tool (select, move, resize, copy by Control drop, rubber band) and the
// rotate tool; both drive the selection's tracks.

#include "designer/view/DesignTool.h"

class CVlxObjectBase;
class CSelection;

class CSelectTool : public CDesignTool {
public:
    CSelectTool() : CDesignTool(kToolSelect) { m_rulerFlags = 0; }
    void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnMouseMove(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    BOOL OnSetCursor(CVellumixView* view, IFileComponent* document, UINT hitTest, UINT message) override;
    void EndDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y, BOOL commit) override;

protected:
    // Adds the hit object between two redraws of the frame and tells the object bar; begins
    // a track as the selection then asks.
    void AddHitObject(CVellumixView* view, CVlxObjectBase* object, LONG code, plat::Point point, bool beginTrack);
    void BeginSelectionTrack(CSelection& selection, LONG code, plat::Point point);
};

class CRotateTool : public CDesignTool {
public:
    CRotateTool() : CDesignTool(kToolRotate) { m_rulerFlags = 0; }
    void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonDblClk(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnMouseMove(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    BOOL OnSetCursor(CVellumixView* view, IFileComponent* document, UINT hitTest, UINT message) override;
    void EndDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y, BOOL commit) override;
};

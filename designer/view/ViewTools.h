/*
 * Declares tools that act through the view. The zoom tools do their work on the left press, so
 * double click, release and move are deliberately empty, and zoom out derives from zoom in to
 * share these and the right button. The hand tool needs the whole sequence of press, move and
 * release, and EndDrag to break it off.
 */
#pragma once
// The zoom in, zoom out and hand tools: they change what the view shows, not the form.

#include "designer/view/DesignTool.h"

class CZoomInTool : public CDesignTool {
public:
    CZoomInTool();
    void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonDblClk(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnLButtonUp(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnMouseMove(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;

protected:
    // For derived tools: hands their own code to CDesignTool and clears the ruler flags.
    explicit CZoomInTool(LONG code);
};

class CZoomOutTool : public CZoomInTool {
public:
    CZoomOutTool();
    void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
};

class CHandTool : public CDesignTool {
public:
    CHandTool();
    void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonDblClk(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnMouseMove(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void EndDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y, BOOL commit) override;

private:
    // Set on the press and passed to PanBy by address on each move of a drag; it has no meaning
    // outside one.
    plat::Point m_anchor;
};

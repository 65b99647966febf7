#pragma once
// The add-in object tool: creates an object of the kind an add-in library offers. Kinds
// whose defaults ask for it are dragged as a rectangle by the tool itself; for the others
// the add-in library drives the creation point by point.

#include "designer/view/RectTools.h"

#include <string>

struct IAnnexlib;

class CAddInTool : public CRectTool {
public:
    CAddInTool() : CRectTool(kToolAddIn, nullptr) {}
    void SetKind(const GUID& library, const GUID& kind);
    void OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y) override;
    BOOL DragTo(CVellumixView* view, IFileComponent* document, LONG x, LONG y) override;
    void EndDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y, BOOL commit) override;
    void DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateDraggedObject(CVellumixView*, IFileComponent*) override {}

private:
    static IAnnexlib* Library();
    // The kind's defaults ask the tool to drag a rectangle.
    bool RectangleStyle() const;
    void StartCreation(CVellumixView* view, IFileComponent* document);
    // The measure lines of the ruler flags at the current point (flags below 4: position
    // marks; from 4: the shape's extremes).
    void DrawFlagMeasureLines(CVellumixView* view, IFileComponent* document, uint16_t flags);
    std::string KindName() const;
    // The status bar says how the creation goes on: the next corner of a rectangle, or the
    // points placed so far and how a shape ends.
    void PromptNextPoint(CVellumixView* view, bool rectangle) const;

    LONG m_mode = 0;
    uint16_t m_lastFlags = 0;
    int m_points = 0;
    // What the add-in says of a shape made by a fixed number of clicks (0 needed: not said).
    int m_clicksNeeded = 0;
    int m_clicksTaken = 0;
    GUID m_library{};
    GUID m_kind{};
};

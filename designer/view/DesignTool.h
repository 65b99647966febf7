#pragma once
// The drawing tools: one object per tool code for the whole process, found by code. The
// base holds the drag protocol the creation tools share: capture the mouse, snap the
// points, draw exclusive-or feedback, show the extent on the rulers, and at the end create
// the object or cancel.

#include "addins/annexlib/api/IAnnexlib.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Cursor.h"

struct IFileComponent;
class CVellumixView;

enum : LONG {
    kToolSelect = 0,
    kToolRotate = 1,
    kToolZoomIn = 2,
    kToolZoomOut = 3,
    kToolHand = 4,
    kToolLine = 5,
    kToolPolyLine = 6,
    kToolRect = 7,
    kToolPolygon = 8,
    kToolEllipse = 9,
    kToolStaticText = 10,
    kToolEdit = 11,
    kToolImage = 12,
    kToolImageField = 13,
    kToolCheckBox = 14,
    kToolTable = 15,
    kToolFillIn = 16,
    kToolComboBox = 17,
    kToolAddIn = 18,
    kToolFillOrder = 20,
};

// Virtual keys the tools test.
inline constexpr int kShiftKey = 16;
inline constexpr int kControlKey = 17;

class CDesignTool {
public:
    explicit CDesignTool(LONG code);
    virtual ~CDesignTool();
    CDesignTool(const CDesignTool&) = delete;
    CDesignTool& operator=(const CDesignTool&) = delete;

    // The tool of the code, or null.
    static CDesignTool* FindTool(LONG code);
    LONG Code() const { return m_code; }
    bool IsDragging() const { return m_dragging; }
    plat::Point StartPoint() const { return m_start; }
    plat::Point CurrentPoint() const { return m_current; }

    // The mouse, as the view hands it on: client pixels.
    virtual void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point);
    virtual void OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point);
    virtual void OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point);
    virtual void OnMouseMove(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point);
    virtual void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point);
    virtual void OnRButtonUp(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point);
    virtual void OnRButtonDblClk(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point);
    // TRUE when the tool set the cursor: its own, else the arrow.
    virtual BOOL OnSetCursor(CVellumixView* view, IFileComponent* document, UINT hitTest, UINT message);
    virtual void BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y);
    // FALSE when the point did not change.
    virtual BOOL DragTo(CVellumixView* view, IFileComponent* document, LONG x, LONG y);
    virtual void EndDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y, BOOL commit);
    // Document units; exclusive-or, so drawing twice erases.
    virtual void DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateDraggedObject(CVellumixView* view, IFileComponent* document);
    // Abandons a drag in progress (Escape, a press outside the view): no object, and the
    // view repainted over whatever feedback the drag had drawn. The tool stays current.
    void CancelDrag(CVellumixView* view, IFileComponent* document);

protected:
    // The option "DragMode": 1 when a drag runs from one click to the next.
    static bool ClickMode();
    static bool HasCapture(CVellumixView* view);
    static void Capture(CVellumixView* view);
    static void ReleaseTheCapture();
    // The client point in document units, snapped (guides, grid, page).
    static plat::Point SnappedDocPoint(IFileComponent* document, LONG x, LONG y);
    // RBM_SHOWEXTENT to the view's parent with the tool's ruler flags; null hides it.
    void ShowExtent(CVellumixView* view, const TrackInfo* info);
    // The record of the current point and extent.
    TrackInfo CurrentTrackInfo(plat::Size extent) const;
    // Leaves the tool for the select tool, or the fill-in tool in fill-in mode.
    static void ReturnToDefaultTool(CVellumixView* view, IFileComponent* document, bool keepRotate);

    LONG m_code;
    bool m_dragging = false;
    plat::Point m_start;
    plat::Point m_current;
    bool m_angleConstraint = false;
    uint16_t m_rulerFlags = 15;
    plat::Size m_extent;
    // The zoom and hand tools' own copy of their resource library cursor; null for the others.
    plat::HCURSOR m_cursor = nullptr;
    bool m_secondClick = false;
};

#pragma once
// The fill view: the child window in which the current page of the current record set is
// shown and filled. The form document draws the page, converts coordinates and keeps the
// zoom; the view prepares the device context, ends in-place editing and scrolls with the
// control's scroll bars, which stand in for its own.

#include "controls/filler/CFillTool.h"
#include "platform/ui/Window.h"

struct IFileComponent;
class CVlxFillerCtrl;
class CVlxObjectBase;

class CFillView : public plat::Window {
public:
    static constexpr int kChildId = 10001;
    static constexpr int kPageStep = 120;
    static constexpr int kLineStep = 16;

    explicit CFillView(CVlxFillerCtrl& control) : m_control(control) {}

    void SetDocument(IFileComponent* document) { m_document = document; }
    IFileComponent* Document() const { return m_document; }

    // Re-reads the zoom state from the document; a changed percentage updates the zoom
    // combo and fires ZoomChanged.
    void UpdateZoom();
    double Zoom() const { return m_zoom; }
    int16_t FitMode() const { return m_fitMode; }
    void SetFitMode(int16_t mode) { m_fitMode = mode; }

    // Moves the view's content by a new position of one of its bars (SB_HORZ, SB_VERT).
    void ScrollTo(int bar, int position);
    // A scroll request of the control's view bars: the new position by the line and page steps.
    void OnScroll(int bar, UINT code, int thumb);

    // The object under a client point on the current page and its hit code (0 or more the
    // object, -3 a table cell), or null.
    CVlxObjectBase* HitTest(plat::Point point, LONG* code) const;
    // Drags the page: the content follows the pointer from previous to point.
    void ScrollToPoint(plat::Point previous, plat::Point point);

    const CFillTool& Tool() const { return m_tool; }
    void PopToolTip() { m_tool.PopTip(); }

    plat::HWND GetScrollBarCtrl(int bar) const override;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void EndEdit();
    void OnMouse(UINT message, plat::Point point);
    bool OverEditWindow() const;
    void OnSize();
    void OnMouseWheel(int delta);

    CVlxFillerCtrl& m_control;
    CFillTool m_tool;
    IFileComponent* m_document = nullptr;
    double m_zoom = 1.0;
    double m_unitsPerPixel = 0;
    plat::Point m_pageOrigin;
    plat::Size m_pagePixels;
    int16_t m_fitMode = 2;
};

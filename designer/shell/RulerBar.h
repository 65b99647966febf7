#pragma once
// The ruler along one edge of a form view: the scale of the current page in centimetres or
// inches at the view's zoom and scroll position, the printable band, the mouse line, the
// position and size of a tracked object with its read-out, and the guides of its axis,
// which it creates, moves and removes by dragging. The horizontal ruler carries the
// vertical guides (x positions), the vertical ruler the horizontal guides (y positions).
//
// The ruler is composed off screen and copied in one piece; the mouse line is drawn with
// exclusive-or on that buffer and the dragged guide's line on the view's buffer.

#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/RulerScale.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

struct IFileComponent;
class CVellumixView;

class RulerBar : public ChildRulerBar {
public:
    static constexpr int kThickness = 23;

    explicit RulerBar(bool horizontal);
    ~RulerBar() override;

    // Reads the form's zoom, page origin, unit, page size and unit steps and keeps a
    // counted reference; null changes nothing. Does not repaint.
    void AttachView(IFileComponent* component);
    // The view whose guides and objects the ruler drags (found through the frame when
    // not given).
    void SetView(CVellumixView* view) { m_view = view; }
    void SetRulerInfo(const LONG info[6]) override;
    // Composes the whole ruler and shows it; nothing without a window.
    void DrawRuler();

    bool IsHorizontal() const { return m_horizontal; }
    bool IsTracking() const { return m_tracking; }
    // The composed ruler as last drawn.
    const QImage& Buffer() const { return m_buffer; }
    const RulerMetrics& Metrics() const { return m_metrics; }
    // The read-out text for the marks shown (empty while none is).
    std::string ReadoutText() const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // ---- composing (RulerBarPaint.cpp) -----------------------------------------------
    void Compose();
    void DrawScale(QPainter& painter) const;
    void DrawFrames(QPainter& painter, int bandStart, int bandEnd) const;
    void DrawMarker(QPainter& painter, int pixel, bool dragged) const;
    void DrawReadout(QPainter& painter, int pixel, const std::string& text) const;
    void DrawMouseLine(QPainter& painter) const;
    // ---- guide drag ------------------------------------------------------------------
    void OnLeftButtonDown(plat::Point point, UINT flags);
    void OnMouseMove(plat::Point point, UINT flags);
    void OnLeftButtonUp(plat::Point point, UINT flags);
    void OnRightButtonDown();
    void OnCaptureLost();
    void OnShowExtent(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnSetMousePos(const plat::Point* screen);
    CVellumixView* View();
    // The point (ruler client pixels) lies on the ruler or on the view: a guide dragged there
    // is made or kept.
    bool OverRulerOrView(plat::Point point);
    // -1 no guide, -1000 outside the ruler, else the guide's index.
    LONG HitTestGuide(plat::Point point);
    LONG GuidePositionFrom(plat::Point point, UINT flags);
    std::vector<LONG> Guides() const;
    // The guide's place in view client pixels along the ruler's axis.
    int GuideViewPixel(LONG position) const;
    void InvalidateViewStrip(LONG position, bool updateNow);
    void DrawGuideLine();
    void SetViewDraggedGuide(LONG index);
    int Extent() const;
    int Thickness() const;

    bool m_horizontal;
    IFileComponent* m_component = nullptr;
    CVellumixView* m_view = nullptr;
    RulerMetrics m_metrics;
    LONG m_info[6] = {};
    LONG m_pageWidth = 0;
    LONG m_pageHeight = 0;
    std::string m_positionPrefix;
    std::string m_sizePrefix;
    // Drag of a guide.
    bool m_tracking = false;
    bool m_creating = false;
    bool m_outside = false;
    LONG m_guideIndex = -1;
    LONG m_dragStart = 0;
    LONG m_guidePosition = 0;
    // Mouse line and marks.
    plat::Point m_mouse{-1, -1};
    bool m_positionMark = false;
    bool m_extentMark = false;
    LONG m_markStart = 0;
    LONG m_markEnd = 0;
    LONG m_markLength = 0;
    QImage m_buffer;
};

// The real rulers, for the frames' bar makers.
std::unique_ptr<ChildRulerBar> MakeRulerBar(bool horizontal);

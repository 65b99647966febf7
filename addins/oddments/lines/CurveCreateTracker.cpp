/*
 * Collects the control points of a curve and keeps an inverted preview of them on the view. Clicks
 * and mouse moves both go through ShowAtMouse, which draws the recorded image again to remove it
 * and then draws and records the next one. The record holds control points, from which the same
 * pixels can be produced a second time. Finish removes the last image before it resets the
 * tracker, then packs the points into a global memory block.
 */
#include "addins/oddments/lines/CurveCreateTracker.h"

#include "addins/oddments/CreationView.h"
#include "addins/oddments/lines/CurveSpline.h"
#include "addins/oddments/lines/LineCreateFeedback.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <utility>

namespace {

constexpr int32_t kCurveSingleClickLength = 1000;
// The control polygon in the feedback grey (the button face of today's palettes is too near
// white to be seen on the page); the curve dotted black.
constexpr COLORREF kCurvePolygonGrey = 0x808080;
constexpr COLORREF kCurveDotsBlack = 0x000000;
// Every new curve is of the type through its points.
constexpr int32_t kNewCurveType = 0;

void DrawCurveFeedbackLine(plat::DeviceContext& dc, const std::vector<plat::Point>& points, int style, COLORREF colour)
{
    // One point makes no line, so the first click shows nothing until the mouse moves. CurvePoints
    // gives no points for fewer than three controls, and then the polygon appears alone.
    if (points.size() < 2) return;
    plat::Pen pen(style, 0, colour);
    plat::Pen* old = dc.SelectObject(&pen);
    dc.Polyline(points.data(), static_cast<int>(points.size()));
    // The pen must leave the context before it goes out of scope.
    dc.SelectObject(old);
}

// Draws, or removes when drawn before, the control polygon and its curve.
void DrawCurveFeedback(plat::DeviceContext& dc, const std::vector<plat::Point>& controls)
{
    const int saved = dc.SaveDC();
    // Drawing twice in this mode restores the pixels, provided that points, pens and order are the
    // same both times.
    dc.SetROP2(plat::R2_NOTXORPEN);
    dc.SelectStockObject(plat::NULL_BRUSH);
    DrawCurveFeedbackLine(dc, controls, plat::PS_SOLID, kCurvePolygonGrey);
    DrawCurveFeedbackLine(dc, CurvePoints(controls, kNewCurveType, false), plat::PS_DOT, kCurveDotsBlack);
    dc.RestoreDC(saved);
}

} // namespace

void CurveCreateTracker::Reset()
{
    m_clicks.clear();
    m_shown.reset();
}

bool CurveCreateTracker::ShowAtMouse(IFileComponent& document)
{
    std::vector<plat::Point> next = m_clicks;
    // Needs at least one click. Just after a click the mouse point equals the last one and is not
    // added, which would double the control point.
    if (next.back() != m_current) next.push_back(m_current);
    const bool drawn = DrawOnCreationView(document, [&](plat::DeviceContext& dc) {
        if (m_shown) DrawCurveFeedback(dc, *m_shown);
        DrawCurveFeedback(dc, next);
    });
    // Without a context the old image is still there, so its record is kept for the next removal.
    if (drawn) m_shown = std::move(next);
    return drawn;
}

LONG CurveCreateTracker::ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y, CreationFeedback* feedback)
{
    SetCreationState(feedback, kLineCreationGoesOn);
    if (mode != 1) return 0;
    if (m_clicks.empty()) {
        const plat::Point p = SnappedCreationPoint(document, x, y, nullptr);
        Reset();
        m_clicks.push_back(p);
        m_current = p;
        ReportCreationPoint(feedback, p);
        // The result is not used: the first click counts even when the view lends no context.
        ShowAtMouse(document);
        return 0;
    }
    const plat::Point p = SnappedCreationPoint(document, x, y, &m_clicks.back());
    if (p == m_clicks.back()) return 0;
    ReportCreationPoint(feedback, p);
    const plat::Point before = m_current;
    m_clicks.push_back(p);
    m_current = p;
    if (!ShowAtMouse(document)) {
        // Without the view the curve cannot be followed: the click does not count.
        m_clicks.pop_back();
        m_current = before;
    }
    return 0;
}

void CurveCreateTracker::MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback)
{
    const plat::Point p = SnappedCreationPoint(document, x, y, m_clicks.empty() ? nullptr : &m_clicks.back());
    ReportCreationPoint(feedback, p);
    if (p == m_current) return;
    m_current = p;
    if (!m_clicks.empty()) ShowAtMouse(document);
}

plat::HGLOBAL CurveCreateTracker::Finish(IFileComponent* document)
{
    // Must come before Reset, which forgets the image. Without a document nothing is drawn, but
    // the block is still made.
    if (m_shown && document)
        DrawOnCreationView(*document, [&](plat::DeviceContext& dc) { DrawCurveFeedback(dc, *m_shown); });
    std::vector<plat::Point> points = std::move(m_clicks);
    Reset();
    if (points.empty()) return nullptr;
    if (points.size() == 1)
        points.push_back({SaturateToInt(int64_t{points[0].x} + kCurveSingleClickLength), points[0].y});
    // One integer for the count and two for each point: three points take 28 bytes, and the last
    // of them fills integers 5 and 6.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, sizeof(int32_t) * (1 + 2 * points.size()));
    if (!block) return nullptr;
    auto* out = static_cast<int32_t*>(plat::GlobalLock(block));
    if (!out) {
        plat::GlobalFree(block);
        return nullptr;
    }
    out[0] = static_cast<int32_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        out[1 + 2 * i] = points[i].x;
        out[2 + 2 * i] = points[i].y;
    }
    plat::GlobalUnlock(block);
    return block;
}

/*
 * Follows the mouse while a new text box is drawn and turns the result into a memory block.
 * ButtonDown stores the first point and shows the frame, MouseMove moves the opposite corner, and
 * Finish removes the frame and builds the box. The frame is erased by drawing it a second time at
 * the same place, so the end point must not change while the old frame is still visible.
 */
#include "addins/oddments/reeltext/ReelTextCreation.h"

#include "addins/oddments/CreationView.h"
#include "addins/oddments/reeltext/ReelTextGeometry.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <cstring>

namespace {

constexpr uint32_t kReelFeedbackMark = 3;
constexpr COLORREF kReelFrameGrey = 0x808080;

plat::Point ToDocument(IFileComponent* document, LONG x, LONG y, bool snap)
{
    if (document) {
        document->ClientToDoc(&x, &y);
        if (snap) document->SnapPoint(&x, &y);
    }
    return {x, y};
}

} // namespace

void ReelTextCreationTracker::ToggleFrame(IFileComponent* document)
{
    if (!document) return;
    const plat::Rect frame = plat::Rect{m_start.x, m_start.y, m_end.x, m_end.y}.Normalized();
    const bool drawn = DrawOnCreationView(*document, [&](plat::DeviceContext& dc) {
        const int saved = dc.SaveDC();
        // Width 0 gives a line one pixel wide at any zoom, and the null brush below leaves the
        // interior untouched.
        plat::Pen pen(plat::PS_SOLID, 0, kReelFrameGrey);
        dc.SelectObject(&pen);
        dc.SelectStockObject(plat::NULL_BRUSH);
        dc.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
        dc.RestoreDC(saved);
    });
    // The flag flips only after a successful draw, so it keeps matching what is on the view.
    if (drawn) m_frameShown = !m_frameShown;
}

LONG ReelTextCreationTracker::ButtonDown(IFileComponent* document, std::vector<plat::Point>& points, LONG x, LONG y,
                                         CreationFeedback* feedback)
{
    if (feedback) feedback->flags = kReelFeedbackMark;
    // The second click adds no point. The corner last set by MouseMove stays in m_end, and Finish
    // takes it from there.
    if (!points.empty()) {
        if (feedback) feedback->flags = 0;
        return 1;
    }
    const plat::Point p = ToDocument(document, x, y, true);
    points.push_back(p);
    // A new creation starts without a frame: one left by a creation that never finished went
    // with the view's repaint.
    m_frameShown = false;
    m_start = m_end = p;
    if (feedback) {
        feedback->x = p.x;
        feedback->y = p.y;
    }
    // The second click completes the frame.
    SetCreationClicks(feedback, 1, 2);
    ToggleFrame(document);
    return 0;
}

void ReelTextCreationTracker::MouseMove(IFileComponent* document, LONG x, LONG y, CreationFeedback* feedback)
{
    const plat::Point p = ToDocument(document, x, y, true);
    if (feedback) {
        feedback->flags = kReelFeedbackMark;
        feedback->x = p.x;
        feedback->y = p.y;
    }
    if (p == m_end) return;
    // The old frame must be erased before m_end changes, or the second drawing would miss it and
    // leave it behind.
    if (m_frameShown) ToggleFrame(document);
    m_end = p;
    ToggleFrame(document);
}

plat::HGLOBAL ReelTextCreationTracker::Finish(IFileComponent* document, LONG mode, std::vector<plat::Point>& points)
{
    if (m_frameShown) ToggleFrame(document);
    m_frameShown = false;
    if (points.empty()) return nullptr;
    if (points.size() == 1) {
        // In mode 0 a first click at (1000, 2000) without a move gives the end point (2500, 2400).
        // In other modes an undragged click leaves a box of zero size.
        if (mode == 0 && m_end == points[0]) m_end = points[0] + plat::Point(kClickBox.cx, kClickBox.cy);
        points.push_back(m_end);
    }
    const plat::Point first = points[0];
    const plat::Point end = points[1];
    points.clear();
    const ReelTextBox box = MakeLevelReelBox(first.x, first.y, end.x, end.y);
    const int32_t count = 8;
    // Four bytes of count are followed by eight points of eight bytes each. GHND memory is
    // movable, so it has to be locked to get an address for the copies.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, sizeof count + sizeof box);
    if (!block) return nullptr;
    auto* bytes = static_cast<uint8_t*>(plat::GlobalLock(block));
    if (!bytes) {
        plat::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, &count, sizeof count);
    std::memcpy(bytes + sizeof count, box.data(), sizeof box);
    plat::GlobalUnlock(block);
    return block;
}

/*
 * Tracks the two ends of a new arrow line through button, mouse and finish calls. A press in mode
 * 0 sets the start and later mouse moves carry the end; in mode 1 a first click does the same and
 * a second one fixes the end and returns 1. Both modes share the two points and the shown flag,
 * and the band is taken off before either point changes. Finishing hands over whatever ends were
 * last set.
 */
#include "addins/oddments/lines/ArrowLineCreateTracker.h"

#include "addins/oddments/CreationView.h"
#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/LineCreateFeedback.h"
#include "document/api/IFileComponent.h"

#include <cstring>

// The band is a plain record drawn by the ordinary arrow code, so a second call with unchanged
// ends removes it.
void ArrowLineCreateTracker::ToggleRubberBand(IFileComponent& document)
{
    ArrowLineRecord band;
    band.startX = m_start.x;
    band.startY = m_start.y;
    band.endX = m_end.x;
    band.endY = m_end.y;
    band.lineColour = 0x808080;
    if (DrawOnCreationView(document, [&](plat::DeviceContext& dc) { DrawArrowLine(&dc, band); }))
        m_bandShown = !m_bandShown;
}

LONG ArrowLineCreateTracker::ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y, CreationFeedback* feedback)
{
    SetCreationState(feedback, kLineCreationGoesOn);
    if (mode == 1 && m_started) {
        // The band goes with the click that ends the line, so none is left on the view.
        if (m_bandShown) ToggleRubberBand(document);
        m_started = false;
        // Snapped with the start as reference point, as in the mouse moves, so the click lands
        // where the band showed its end.
        m_end = SnappedCreationPoint(document, x, y, &m_start);
        SetCreationState(feedback, 0);
        return 1;
    }
    if (mode != 0 && mode != 1) return 0;
    if (mode == 1) m_started = true;
    const plat::Point p = SnappedCreationPoint(document, x, y, nullptr);
    if (m_bandShown) ToggleRubberBand(document);
    // Both ends start on the same point, so a finish without any mouse move gives a line of zero
    // length.
    m_start = m_end = p;
    ReportCreationPoint(feedback, p);
    // Clicked out, a line takes its start and its end.
    if (mode == 1) SetCreationClicks(feedback, 1, 2);
    ToggleRubberBand(document);
    return 0;
}

void ArrowLineCreateTracker::MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback)
{
    const plat::Point p = SnappedCreationPoint(document, x, y, &m_start);
    ReportCreationPoint(feedback, p);
    // Moves that snap to the same point need no redraw, which spares the view flicker.
    if (p == m_end) return;
    if (m_bandShown) ToggleRubberBand(document);
    m_end = p;
    ToggleRubberBand(document);
}

plat::HGLOBAL ArrowLineCreateTracker::Finish(IFileComponent* document)
{
    if (m_bandShown && document) ToggleRubberBand(*document);
    m_bandShown = false;
    m_started = false;
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 4 * sizeof(int32_t));
    if (!block) return nullptr;
    if (auto* ends = static_cast<int32_t*>(plat::GlobalLock(block))) {
        const int32_t values[4] = {m_start.x, m_start.y, m_end.x, m_end.y};
        std::memcpy(ends, values, sizeof(values));
        plat::GlobalUnlock(block);
    }
    return block;
}

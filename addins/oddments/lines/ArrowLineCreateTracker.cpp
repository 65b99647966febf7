#include "addins/oddments/lines/ArrowLineCreateTracker.h"

#include "addins/oddments/CreationView.h"
#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "common/KeyState.h"
#include "document/api/IFileComponent.h"

#include <cstring>

namespace {

constexpr int kShiftKeyCode = 0x10;
constexpr UINT kCreateSnapStep = 15;
constexpr uint32_t kCreationGoesOn = 3;

// The state word is the low half of the flags; the high half is not the tracker's.
void SetState(CreationFeedback* feedback, uint32_t state)
{
    if (feedback) feedback->flags = (feedback->flags & 0xFFFF0000u) | state;
}

plat::Point ToDocument(IFileComponent& document, LONG x, LONG y)
{
    document.ClientToDoc(&x, &y);
    return {x, y};
}

} // namespace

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

plat::Point ArrowLineCreateTracker::SnappedEnd(IFileComponent& document, LONG x, LONG y) const
{
    plat::Point p = ToDocument(document, x, y);
    if (IsKeyDown(kShiftKeyCode)) document.ConstrainAngle(&p.x, &p.y, kCreateSnapStep, m_start.x, m_start.y);
    else document.SnapPoint(&p.x, &p.y);
    return p;
}

LONG ArrowLineCreateTracker::ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y,
                                        CreationFeedback* feedback)
{
    SetState(feedback, kCreationGoesOn);
    if (mode == 1 && m_started) {
        // The band goes with the click that ends the line, so none is left on the view.
        if (m_bandShown) ToggleRubberBand(document);
        m_started = false;
        m_end = SnappedEnd(document, x, y);
        SetState(feedback, 0);
        return 1;
    }
    if (mode != 0 && mode != 1) return 0;
    if (mode == 1) m_started = true;
    plat::Point p = ToDocument(document, x, y);
    document.SnapPoint(&p.x, &p.y);
    if (m_bandShown) ToggleRubberBand(document);
    m_start = m_end = p;
    if (feedback) {
        feedback->x = p.x;
        feedback->y = p.y;
    }
    ToggleRubberBand(document);
    return 0;
}

void ArrowLineCreateTracker::MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback)
{
    const plat::Point p = SnappedEnd(document, x, y);
    SetState(feedback, kCreationGoesOn);
    if (feedback) {
        feedback->x = p.x;
        feedback->y = p.y;
    }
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

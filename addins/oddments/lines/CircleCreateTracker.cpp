/*
 * Turns mouse clicks into the points of an ellipse, arc, pie or chord and draws the shape so far
 * while the mouse moves. Each click is snapped, compared with the last one, appended and then
 * drawn; the band and guides are recorded once the view has lent a context, so the records match
 * what was drawn. A band holds just a click count and a mouse point and takes the rest from the
 * clicks, so it must be drawn before they are cleared. Finish draws the recorded band and guides
 * once more, empties the tracker and packs the points into a global memory block.
 */
#include "addins/oddments/lines/CircleCreateTracker.h"

#include "addins/oddments/CreationView.h"
#include "addins/oddments/api/LineKindRecords.h"
#include "addins/oddments/lines/CircleShape.h"
#include "addins/oddments/lines/LineCreateFeedback.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <utility>

namespace {

constexpr COLORREF kCircleBandGrey = 0x808080;
constexpr int32_t kCircleDefaultRadius = 1000;
constexpr size_t kCircleBlockPoints = 8;

// A whole ellipse takes centre, first and second axis; the others their arc's two ends too.
constexpr int kWholeCircleClicks = 3;
constexpr int kArcCircleClicks = 5;

void DrawCircleGuides(plat::DeviceContext& dc, const std::vector<std::pair<plat::Point, plat::Point>>& guides)
{
    if (guides.empty()) return;
    // The matching RestoreDC takes the pen out of the context while the pen object still exists.
    const int saved = dc.SaveDC();
    plat::Pen pen(plat::PS_SOLID, 0, kCircleBandGrey);
    dc.SelectObject(&pen);
    for (const auto& [from, to] : guides) {
        dc.MoveTo(from);
        dc.LineTo(to);
    }
    dc.RestoreDC(saved);
}

} // namespace

void CircleCreateTracker::Reset()
{
    m_clicks.clear();
    m_shown.reset();
    m_guides.clear();
}

int CircleCreateTracker::ClicksToComplete() const
{
    // The answer follows the sub-type of the latest button event, so TakeClick stores m_subType
    // before it asks.
    return m_subType == kCircleFull ? kWholeCircleClicks : kArcCircleClicks;
}

void CircleCreateTracker::DrawBand(plat::DeviceContext& dc, const Band& band) const
{
    const int saved = dc.SaveDC();
    plat::Pen pen(plat::PS_SOLID, 0, kCircleBandGrey);
    dc.SelectObject(&pen);
    // Polygon fills its inside with the current brush; the null brush leaves just the outline.
    dc.SelectStockObject(plat::NULL_BRUSH);
    // Needs at least one click. A new click is appended behind those an older band counts, so that
    // band still finds the same points when it is drawn again.
    const plat::Point centre = m_clicks[0];
    if (band.clicks == 1 || band.clicks == 3) {
        // The length of an axis, or the direction of the arc's start, is being chosen.
        dc.MoveTo(centre);
        dc.LineTo(band.current);
    } else {
        const plat::Point axis = m_clicks[1];
        const plat::Point second = band.clicks >= 3 ? m_clicks[2] : band.current;
        // If the mouse lies on the centre, the geometry stays zeroed, its outline comes out empty
        // and nothing is drawn.
        CircleGeometry geometry{};
        SetCircleGeometryFromPoints(geometry, centre, axis, second);
        // Until the arc's start is known the whole ellipse is shown.
        int32_t shape = kCircleFull;
        // CircleOutlineOf gives no points when P8 or P9 is at the centre, even for a whole
        // ellipse. The axis click is a usable filler, as a second click on the centre is refused.
        plat::Point start = axis, end = axis;
        if (band.clicks >= 4) {
            shape = m_subType;
            start = m_clicks[3];
            end = band.clicks >= 5 ? m_clicks[4] : band.current;
        }
        SetCirclePoint(geometry, 8, start);
        SetCirclePoint(geometry, 9, end);
        const CircleOutline outline = CircleOutlineOf(geometry, shape);
        const int count = static_cast<int>(outline.points.size());
        if (count > 1) {
            // An arc stays open. Polygon joins the last point to the first, which draws the chord,
            // or the pie's second edge from the centre back to the start.
            if (shape == kCircleArc) dc.Polyline(outline.points.data(), count);
            else dc.Polygon(outline.points.data(), count);
        }
    }
    dc.RestoreDC(saved);
}

void CircleCreateTracker::MoveBand(IFileComponent& document)
{
    const Band next{m_clicks.size(), m_current};
    const bool drawn = DrawOnCreationView(document, [&](plat::DeviceContext& dc) {
        if (m_shown) DrawBand(dc, *m_shown);
        DrawBand(dc, next);
    });
    // If no context was lent, the old band is still the one on the view, so the record must not
    // change.
    if (drawn) m_shown = next;
}

LONG CircleCreateTracker::ButtonDown(IFileComponent& document, LONG mode, LONG subType, LONG x, LONG y,
                                     CreationFeedback* feedback)
{
    const LONG complete = TakeClick(document, mode, subType, x, y, feedback);
    // The designer's prompt counts the clicks with the shape.
    if (mode == 1) SetCreationClicks(feedback, static_cast<int>(m_clicks.size()), ClicksToComplete());
    return complete;
}

LONG CircleCreateTracker::TakeClick(IFileComponent& document, LONG mode, LONG subType, LONG x, LONG y,
                                    CreationFeedback* feedback)
{
    SetCreationState(feedback, kLineCreationGoesOn);
    // Stored before the mode is tested, so a call that takes no click still sets the sub-type.
    // Values out of range count as a whole ellipse.
    m_subType = subType >= kCircleFull && subType <= kCircleChord ? subType : kCircleFull;
    if (mode != 1) return 0;
    // The first click is taken without drawing, so it counts even when no view can be had; Finish
    // relies on this for its default circle.
    if (m_clicks.empty()) {
        const plat::Point p = SnappedCreationPoint(document, x, y, nullptr);
        Reset();
        m_clicks.push_back(p);
        m_current = p;
        ReportCreationPoint(feedback, p);
        return 0;
    }
    const plat::Point p = SnappedCreationPoint(document, x, y, &m_clicks.back());
    // A repeated point would give an axis of no length at the second click, so it is ignored and
    // nothing is reported.
    if (p == m_clicks.back()) return 0;
    ReportCreationPoint(feedback, p);

    const plat::Point before = m_current;
    m_clicks.push_back(p);
    m_current = p;
    const size_t clicks = m_clicks.size();
    const bool complete = static_cast<int>(clicks) == ClicksToComplete();
    // The arc's guides: its two axes once they are fixed, then the ray of its start.
    std::vector<std::pair<plat::Point, plat::Point>> guides;
    if (m_subType != kCircleFull && clicks == 3) guides = {{m_clicks[0], m_clicks[1]}, {m_clicks[0], m_clicks[2]}};
    if (m_subType != kCircleFull && clicks == 4) guides = {{m_clicks[0], m_clicks[3]}};
    std::optional<Band> next;
    // After an arc's third click a band would be the line from the centre to this same click,
    // which the second guide already draws. No band is recorded until the mouse moves.
    if (!complete && clicks != 3) next = Band{clicks, m_current};
    const bool drawn = DrawOnCreationView(document, [&](plat::DeviceContext& dc) {
        if (m_shown) DrawBand(dc, *m_shown);
        if (next) DrawBand(dc, *next);
        DrawCircleGuides(dc, guides);
    });
    if (!drawn) {
        // Without the view the shape cannot be followed: the click does not count.
        m_clicks.pop_back();
        m_current = before;
        return 0;
    }
    // Recorded after the drawing succeeded; a refused click leaves both the band and the guides as
    // they were.
    m_shown = next;
    m_guides.insert(m_guides.end(), guides.begin(), guides.end());
    if (!complete) return 0;
    SetCreationState(feedback, 0);
    return 1;
}

void CircleCreateTracker::MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback)
{
    const plat::Point p = SnappedCreationPoint(document, x, y, m_clicks.empty() ? nullptr : &m_clicks.back());
    ReportCreationPoint(feedback, p);
    // Movement that snaps to the same point causes no redraw. Before the first click there is no
    // centre to draw from.
    if (m_clicks.empty() || p == m_current) return;
    m_current = p;
    MoveBand(document);
}

plat::HGLOBAL CircleCreateTracker::Finish(IFileComponent* document)
{
    bool viewLent = false;
    if (document) {
        viewLent = DrawOnCreationView(*document, [&](plat::DeviceContext& dc) {
            if (m_shown) DrawBand(dc, *m_shown);
            DrawCircleGuides(dc, m_guides);
        });
    }
    // Taken after the drawing above, because DrawBand reads m_clicks. Reset leaves m_subType
    // alone, and it is still needed below.
    std::vector<plat::Point> clicks = std::move(m_clicks);
    Reset();
    if (viewLent) {
        if (static_cast<int>(clicks.size()) < kWholeCircleClicks) return nullptr;
        if (m_subType != kCircleFull && clicks.size() == 4) return nullptr; // an arc without its end
    } else {
        // Without the view only the first click was taken: it gives a circle of the default
        // radius about it.
        if (clicks.empty()) return nullptr;
        // A single click at (200, 300) gets (1200, 300) as its axis point. The next line repeats
        // that point, so both semi-axes are 1000 long. The sum is made in 64 bits so that it
        // cannot overflow before it is limited.
        if (clicks.size() == 1)
            clicks.push_back({SaturateToInt(int64_t{clicks[0].x} + kCircleDefaultRadius), clicks[0].y});
        if (clicks.size() == 2) clicks.push_back(clicks[1]);
    }
    // Room for 17 integers: the sub-type and eight coordinate pairs. GHND zero-fills the block, so
    // pairs without a click read as (0, 0).
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, sizeof(int32_t) * (1 + 2 * kCircleBlockPoints));
    if (!block) return nullptr;
    auto* out = static_cast<int32_t*>(plat::GlobalLock(block));
    if (!out) {
        plat::GlobalFree(block);
        return nullptr;
    }
    out[0] = m_subType;
    for (size_t i = 0; i < clicks.size() && i < kCircleBlockPoints; ++i) {
        out[1 + 2 * i] = clicks[i].x;
        out[2 + 2 * i] = clicks[i].y;
    }
    plat::GlobalUnlock(block);
    return block;
}

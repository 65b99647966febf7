/*
 * Collects the vertices of a new line from clicks and keeps a rubber band in step with the mouse.
 * The vertices, the moving end and the shown flag are shared by all the handlers. Each change of
 * the band follows one order: take the old band off, change the points, draw the new one.
 * Finishing removes the band and packs the vertices into a global block.
 */
#include "addins/oddments/lines/AnnotationLineCreateTracker.h"

#include "addins/oddments/CreationView.h"
#include "addins/oddments/lines/AnnotationLineDrawing.h"
#include "addins/oddments/lines/LineCreateFeedback.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "document/api/IFileComponent.h"

#include <cstring>

namespace {

constexpr int32_t kSingleClickLength = 1000;

} // namespace

// Drawing the same band twice erases it, so vertices and end must still be the ones it was drawn
// with when it is removed. The flag flips only when the drawing call reports success.
void AnnotationLineCreateTracker::ToggleRubberBand(IFileComponent& document)
{
    std::vector<plat::Point> band = m_vertices;
    if (band.empty() || m_end != band.back()) band.push_back(m_end);
    if (band.size() < 2) return; // nothing visible yet
    AnnotationLineRecord record;
    record.lineColour = 0x808080;
    if (DrawOnCreationView(document, [&](plat::DeviceContext& dc) { DrawAnnotationLine(&dc, record, band); }))
        m_bandShown = !m_bandShown;
}

LONG AnnotationLineCreateTracker::ButtonDown(IFileComponent& document, LONG mode, LONG x, LONG y,
                                             CreationFeedback* feedback)
{
    SetCreationState(feedback, kLineCreationGoesOn);
    if (mode != 1) return 0;
    const plat::Point p = SnappedCreationPoint(document, x, y, m_vertices.empty() ? nullptr : &m_vertices.back());
    // A repeated click on the last vertex would add a segment of no length.
    if (!m_vertices.empty() && p == m_vertices.back()) return 0;
    ReportCreationPoint(feedback, p);
    if (m_bandShown) ToggleRubberBand(document);
    m_vertices.push_back(p);
    // With the end on the new vertex, the first click gives a band of one point, which is not
    // drawn until the mouse moves.
    m_end = p;
    ToggleRubberBand(document);
    return 0;
}

void AnnotationLineCreateTracker::MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback)
{
    const plat::Point p = SnappedCreationPoint(document, x, y, m_vertices.empty() ? nullptr : &m_vertices.back());
    ReportCreationPoint(feedback, p);
    if (p == m_end) return;
    if (m_bandShown) ToggleRubberBand(document);
    m_end = p;
    ToggleRubberBand(document);
}

plat::HGLOBAL AnnotationLineCreateTracker::Finish(IFileComponent* document)
{
    if (m_bandShown && document) ToggleRubberBand(*document);
    m_bandShown = false;
    std::vector<plat::Point> vertices = std::move(m_vertices);
    m_vertices.clear();
    // A lone click at (200, 50) yields a second vertex at (1200, 50), saturated near the integer
    // limit.
    if (vertices.size() == 1)
        vertices.push_back({SaturateToInt(int64_t{vertices[0].x} + kSingleClickLength), vertices[0].y});
    // One count and two integers a vertex: three vertices take 4 + 24 = 28 bytes.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, sizeof(int32_t) + vertices.size() * 2 * sizeof(int32_t));
    if (!block) return nullptr;
    if (auto* out = static_cast<int32_t*>(plat::GlobalLock(block))) {
        out[0] = static_cast<int32_t>(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            out[1 + 2 * i] = vertices[i].x;
            out[2 + 2 * i] = vertices[i].y;
        }
        plat::GlobalUnlock(block);
    }
    return block;
}

/*
 * Collects the two corners of a new circle text in snapped document coordinates and packs them
 * into a global memory block. ButtonDown records the start, MouseMove moves the second corner and
 * Finish consumes both. A set start point is also the sign that a creation is under way, so Finish
 * has to clear it before the next one can begin.
 */
#include "addins/oddments/circletext/CircleTextCreateTracker.h"

#include "document/api/IFileComponent.h"

#include <cstring>

namespace {

constexpr uint32_t kCircleTextTracking = 15;
constexpr size_t kCircleTextCreationBlock = 68; // count and room for eight points

plat::Point SnappedDocumentPoint(IFileComponent& document, LONG x, LONG y)
{
    document.ClientToDoc(&x, &y);
    document.SnapPoint(&x, &y);
    return {x, y};
}

} // namespace

LONG CircleTextCreateTracker::ButtonDown(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback)
{
    if (feedback) feedback->flags = kCircleTextTracking;
    const plat::Point p = SnappedDocumentPoint(document, x, y);
    if (m_start) {
        if (feedback) feedback->flags = 0;
        return 1;
    }
    m_start = p;
    m_current = p;
    if (feedback) *feedback = {kCircleTextTracking, p.x, p.y, 0, 0};
    return 0;
}

void CircleTextCreateTracker::MouseMove(IFileComponent& document, LONG x, LONG y, CreationFeedback* feedback)
{
    const plat::Point p = SnappedDocumentPoint(document, x, y);
    const plat::Point start = m_start.value_or(p);
    // The offsets use the point of the previous move, so m_current may be updated only afterwards.
    if (feedback) *feedback = {kCircleTextTracking, p.x, p.y, m_current.x - start.x, m_current.y - start.y};
    m_current = p;
}

plat::HGLOBAL CircleTextCreateTracker::Finish(LONG mode)
{
    if (!m_start) return nullptr;
    const plat::Point start = *m_start;
    m_start.reset();
    // A start at (500, 500) gets its second corner at (1600, 1600).
    if (mode == 0 && m_current == start) m_current = start + plat::Point(kClickSize, kClickSize);
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, kCircleTextCreationBlock);
    if (!block) return nullptr;
    auto* bytes = static_cast<uint8_t*>(plat::GlobalLock(block));
    if (!bytes) {
        plat::GlobalFree(block);
        return nullptr;
    }
    // Fills 20 bytes; GHND has zeroed the rest.
    const int32_t words[5] = {2, start.x, start.y, m_current.x, m_current.y};
    std::memcpy(bytes, words, sizeof words);
    plat::GlobalUnlock(block);
    return block;
}

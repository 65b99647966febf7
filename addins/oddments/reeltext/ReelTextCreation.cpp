#include "addins/oddments/reeltext/ReelTextCreation.h"

#include "addins/oddments/reeltext/ReelTextGeometry.h"
#include "document/api/IFileComponent.h"

#include <cstring>

namespace {

constexpr uint32_t kReelFeedbackMark = 3;

plat::Point ToDocument(IFileComponent* document, LONG x, LONG y, bool snap)
{
    if (document) {
        document->ClientToDoc(&x, &y);
        if (snap) document->SnapPoint(&x, &y);
    }
    return {x, y};
}

} // namespace

LONG ReelTextCreationTracker::ButtonDown(IFileComponent* document, std::vector<plat::Point>& points, LONG x, LONG y,
                                         CreationFeedback* feedback)
{
    if (feedback) feedback->flags = kReelFeedbackMark;
    if (!points.empty()) {
        if (feedback) feedback->flags = 0;
        return 1;
    }
    const plat::Point p = ToDocument(document, x, y, true);
    points.push_back(p);
    m_end = p;
    if (feedback) {
        feedback->x = p.x;
        feedback->y = p.y;
    }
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
    // The host's view draws the rubber band from the feedback; the end follows the mouse.
    m_end = p;
}

plat::HGLOBAL ReelTextCreationTracker::Finish(LONG mode, std::vector<plat::Point>& points)
{
    if (points.empty()) return nullptr;
    if (points.size() == 1) {
        if (mode == 0 && m_end == points[0]) m_end = points[0] + plat::Point(kClickBox.cx, kClickBox.cy);
        points.push_back(m_end);
    }
    const plat::Point first = points[0];
    const plat::Point end = points[1];
    points.clear();
    const ReelTextBox box = MakeLevelReelBox(first.x, first.y, end.x, end.y);
    const int32_t count = 8;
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

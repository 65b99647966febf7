// Aligning, sizing and stacking the selected objects against the reference object (the
// head of the selection).
#include "designer/view/CSelection.h"

#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelMessages.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/edit/EditCommandIds.h"
#include "designer/view/edit/SelectionGeometry.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <vector>

void CSelection::AlignObjects(UINT command)
{
    // The first selected object is the reference, so at least one more is needed for anything to
    // change.
    if (m_objects.size() < 2) return;
    // Taken before anything changes; together with the area afterwards it tells what to repaint at
    // the end.
    const plat::Rect oldArea = InvalidBounds();
    CVlxObjectBase* reference = m_objects.front();
    const plat::Rect ref = ObjectPositionOf(reference);
    const LONG cx = (ref.left + ref.right) / 2;
    const LONG cy = (ref.top + ref.bottom) / 2;

    // This range test relies on the command numbers for same width, same height and same size
    // lying next to each other.
    if (command >= kCommandSameWidth && command <= kCommandSameSize) {
        // The record copies the objects before they change.
        UndoObjectList others(m_objects.begin() + 1, m_objects.end());
        SendToView(FVM_ADDUNDO, kUndoResize, reinterpret_cast<plat::LPARAM>(&others));
        const plat::Rect refRect = ObjectRectOf(reference);
        // A size of 0 stands for the side that the command leaves alone, so same height passes no
        // width and same width no height.
        const LONG width = command == kCommandSameHeight ? 0 : refRect.Width();
        const LONG height = command == kCommandSameWidth ? 0 : refRect.Height();
        for (CVlxObjectBase* object : others)
            if (object->GetExtension()) object->GetExtension()->SetBounds(kSetSizeCode, width, height);
    } else {
        MoveUndoList moves;
        bool moved = false;
        // Shared by stacking and aligning: moves one object and notes the move for undo. An
        // unlocked object is noted even if its offset is zero.
        const auto visit = [&](CVlxObjectBase* object, LONG dx, LONG dy) {
            if (object->GetExtension()) object->GetExtension()->OffsetBy(dx, dy);
            // A locked object stays where it is and is not recorded.
            if (object->Core()->GetLocked()) return;
            moves.push_back({dx, dy, object->Core()->GetId()});
            // Remembers whether any unlocked object was given a real offset, so that a command
            // that changes nothing adds no undo step.
            moved = moved || dx != 0 || dy != 0;
        };
        if (command == kCommandStackRight || command == kCommandStackDown) {
            const bool right = command == kCommandStackRight;
            // Each rectangle read once, then ordered by its left (top) edge, ties in list order.
            std::vector<std::pair<plat::Rect, CVlxObjectBase*>> rects;
            rects.reserve(m_objects.size() - 1);
            for (auto it = m_objects.begin() + 1; it != m_objects.end(); ++it)
                rects.emplace_back(ObjectRectOf(*it), *it);
            std::stable_sort(rects.begin(), rects.end(), [right](const auto& a, const auto& b) {
                return right ? a.first.left < b.first.left : a.first.top < b.first.top;
            });
            const plat::Rect refRect = ObjectRectOf(reference);
            // The edge at which the next object is to start. With the reference ending at 1000, an
            // object at 1100 that is 500 wide moves by -100 and pushes the edge to 1500; one at
            // 1200 that is 300 wide then moves by 300 and leaves the edge at 1800. The rectangles
            // were read before any move, so the widths and offsets do not depend on the moves
            // already made.
            LONG edge = right ? refRect.right : refRect.bottom;
            for (const auto& [rect, object] : rects) {
                if (right) {
                    visit(object, edge - rect.left, 0);
                    edge += rect.Width();
                } else {
                    visit(object, 0, edge - rect.top);
                    edge += rect.Height();
                }
            }
        } else {
            // The reference goes through the loop as well; aligning by an edge gives it an offset
            // of 0.
            for (CVlxObjectBase* object : m_objects) {
                const plat::Rect p = ObjectPositionOf(object);
                LONG dx = 0;
                LONG dy = 0;
                switch (command) {
                case kCommandAlignLeft: dx = ref.left - p.left; break;
                case kCommandAlignRight: dx = ref.right - p.right; break;
                // Centres are compared, not edges: with the reference from 100 to 500 the centre
                // is 300, so an object from 600 to 700, centred on 650, moves by -350.
                case kCommandCentreHorizontally: dx = cx - (p.left + (p.right - p.left) / 2); break;
                case kCommandAlignTop: dy = ref.top - p.top; break;
                case kCommandAlignBottom: dy = ref.bottom - p.bottom; break;
                case kCommandCentreVertically: dy = cy - (p.top + (p.bottom - p.top) / 2); break;
                // The command is the same for every object, so an unknown one leaves on the first
                // pass, before anything has moved or been recorded.
                default: return;
                }
                visit(object, dx, dy);
            }
        }
        if (moved) SendToView(FVM_ADDUNDO, kUndoMove, reinterpret_cast<plat::LPARAM>(&moves));
    }
    // The bounds are worked out anew after the changes, because the repaint needs the area the
    // objects cover now as well as the old one.
    GetBounds();
    InvalidateAreas(oldArea, m_invalidBounds, 0);
}

void CSelection::InvalidateAreas(const plat::Rect& oldArea, const plat::Rect& newArea, LONG grow)
{
    if (!m_document || !m_pView || !m_pView->GetSafeHwnd()) return;
    // One rectangle encloses both areas, so the ground between a distant old and new place is
    // repainted too.
    const plat::Rect both(std::min(oldArea.left, newArea.left), std::min(oldArea.top, newArea.top),
                          std::max(oldArea.right, newArea.right), std::max(oldArea.bottom, newArea.bottom));
    plat::Point corners[2] = {{both.left, both.top}, {both.right, both.bottom}};
    for (plat::Point& corner : corners) m_document->DocToClient(&corner.x, &corner.y);
    plat::Rect pixels = plat::Rect(corners[0].x, corners[0].y, corners[1].x, corners[1].y).Normalized();
    // Growing comes after the conversion, so grow counts in pixels whatever the zoom.
    pixels.Inflate(grow, grow);
    plat::InvalidateRect(m_pView->GetSafeHwnd(), &pixels, TRUE);
}

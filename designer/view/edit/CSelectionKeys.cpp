// The arrow keys on the selection: moving it to the next guide, grid line or step, and with
// Shift widening or lengthening a single object.
#include "designer/view/CSelection.h"

#include "common/KeyState.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelMessages.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/DesignTool.h"
#include "designer/view/RectUnion.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/edit/SelectionGeometry.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/Region.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cmath>

namespace {

// The key codes for left, up, right and down follow one another in this order, so the range holds
// just these four.
bool IsArrowKey(UINT key) { return key >= plat::VK_LEFT && key <= plat::VK_DOWN; }
bool IsHorizontalKey(UINT key) { return key == plat::VK_LEFT || key == plat::VK_RIGHT; }
LONG KeySign(UINT key) { return key == plat::VK_LEFT || key == plat::VK_UP ? -1 : 1; }

} // namespace

// Gives the coordinate to which an edge at c goes for one key press, on the axis the key belongs
// to. It changes nothing itself, so the caller still has to clamp the result to the page.
LONG CSelection::NextEdge(LONG c, UINT key, bool control, LONG step) const
{
    const LONG sign = KeySign(key);
    // With Ctrl held neither guides nor grid count: from 1000 with a step of 15 the edge goes to
    // 985 or 1015.
    if (control) return c + sign * step;
    const bool horizontal = IsHorizontalKey(key);
    const auto snapToGrid = [&](LONG* value) {
        if (horizontal) m_document->SnapToGrid(value, nullptr);
        else m_document->SnapToGrid(nullptr, value);
    };
    LONG snapped = c;
    if (horizontal) m_document->SnapToGuideX(&snapped);
    else m_document->SnapToGuideY(&snapped);
    // Guides come before the grid, which is asked only if no guide has moved the value.
    if (snapped == c) snapToGrid(&snapped);
    // A snap that stayed put or went backwards gives way to a full step, snapped.
    if (snapped == c || (snapped - c) * sign < 0) {
        LONG stepped = c + sign * step;
        snapToGrid(&stepped);
        return stepped;
    }
    return snapped;
}

void CSelection::OnKeyDown(UINT virtualKey)
{
    if (!IsArrowKey(virtualKey) || m_objects.empty() || !m_document || !m_pView) return;
    m_pView->RefreshPageLimit();
    int16_t fitMode = 0;
    double zoom = 1;
    double unitsPerPixel = 1;
    m_document->GetZoom(&fitMode, &zoom, &unitsPerPixel);
    double spacingX = 0;
    double spacingY = 0;
    BOOL snapX = FALSE;
    BOOL snapY = FALSE;
    m_document->GetGridSettings(&spacingX, &spacingY, &snapX, &snapY, nullptr, nullptr);

    const bool horizontal = IsHorizontalKey(virtualKey);
    const bool control = IsKeyDown(kControlKey) != FALSE;
    const bool snaps = (horizontal ? snapX : snapY) && !control;
    // With grid snapping on for this axis the step is the grid spacing. Otherwise it is one screen
    // pixel in document units, but at least 1, so that the edge still moves when a pixel covers
    // less than a unit.
    const double rawStep = snaps ? (horizontal ? spacingX : spacingY) : std::max(unitsPerPixel, 1.0);
    const auto step = static_cast<LONG>(std::lround(rawStep));

    if (IsKeyDown(kShiftKey)) {
        CVlxObjectBase* object = m_objects.front();
        // With Shift held, several objects, or one without a rectangle style or extension, make
        // the key do nothing; it does not fall back to moving them.
        if (m_objects.size() != 1 || !HasRectStyle(object) || !object->GetExtension()) return;
        const plat::Rect rect = ObjectRectOf(object);
        plat::Rect moved = rect;
        // Only the right edge moves, or the bottom one below, and it stops at the opposite edge so
        // that the rectangle cannot turn over.
        if (horizontal) moved.right = std::max(NextEdge(rect.right, virtualKey, control, step), rect.left);
        else moved.bottom = std::max(NextEdge(rect.bottom, virtualKey, control, step), rect.top);
        ClampToPage(&moved, nullptr);
        const LONG target = horizontal ? moved.right : moved.bottom;
        // Tested after the clamp, so pressing against the page border neither adds an undo step
        // nor marks the document modified.
        if (target == (horizontal ? rect.right : rect.bottom)) return;
        UndoObjectList objects{object};
        // Sent before SetBounds, since the undo record has to hold the old size.
        SendToView(FVM_ADDUNDO, kUndoResize, reinterpret_cast<plat::LPARAM>(&objects));
        plat::Region before;
        object->GetRegion(&before);
        if (horizontal) object->GetExtension()->SetBounds(kSetSizeCode, target - rect.left, 0);
        else object->GetExtension()->SetBounds(kSetSizeCode, 0, target - rect.top);
        plat::Region after;
        object->GetRegion(&after);
        // Both regions are repainted: the old one clears what a shrinking object leaves behind,
        // the new one shows what a growing object gains.
        for (const plat::Region* area : {&before, &after})
            for (const plat::Rect& r : area->Rectangles()) plat::InvalidateRect(m_pView->GetSafeHwnd(), &r, TRUE);
        SendToView(FVM_SETMODIFIED, 1, 0);
        return;
    }

    // The selection moves as one block, led by its left or top bound even when the key points
    // right or down. Objects thus keep their distances, and only that bound is brought to a guide
    // or grid line.
    const LONG edge = horizontal ? m_bounds.left : m_bounds.top;
    plat::Rect moved = m_bounds;
    if (horizontal) moved.Offset(NextEdge(edge, virtualKey, control, step) - edge, 0);
    else moved.Offset(0, NextEdge(edge, virtualKey, control, step) - edge);
    ClampToPage(&moved, nullptr);
    // The offset is taken from the clamped rectangle, so at the page border the block moves only
    // as far as there is room, or not at all.
    const LONG offset = (horizontal ? moved.left : moved.top) - edge;
    if (offset == 0) return;
    // Has to run before the repaint below, because it returns the old area and brings
    // m_invalidBounds up to date with the new one.
    const plat::Rect oldArea = MoveAllBy(horizontal ? offset : 0, horizontal ? 0 : offset);
    SendMoveRecord();
    InvalidateAreas(oldArea, m_invalidBounds, 1);
    SendToView(FVM_SETMODIFIED, 1, 0);
}

plat::Rect CSelection::MoveAllBy(LONG dx, LONG dy)
{
    // One visit of each object while it is at hand: its repaint area before, the move, its
    // move entry and its bounds and repaint area after. The unions come out as GetBounds
    // before and after the move would give them.
    m_moveEntries.clear();
    m_moveEntries.reserve(m_objects.size());
    // A neutral start for the unions, so that the first object's rectangle becomes the union as it
    // is; a rectangle of zeros would draw the origin into it.
    plat::Rect oldArea = kEnclosingNothing;
    m_bounds = kEnclosingNothing;
    m_invalidBounds = kEnclosingNothing;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        CVlxObjectBase* object = m_objects[i];
        VlxMoveAreas move;
        IObjComponent* core = object->Core();
        if (object->GetExtension()) {
            object->GetExtension()->OffsetByWithAreas(dx, dy, &move);
        } else {
            // Without an extension nothing moves the object here, so its area afterwards is the
            // one before. Its position and lock are still read, because the bounds and the test
            // below need them.
            object->GetInvalidateRect(&move.before);
            move.after = move.before;
            core->GetPosition(&move.position.left, &move.position.top, &move.position.right, &move.position.bottom);
            move.locked = core->GetLocked();
        }
        oldArea = Enclosing(oldArea, move.before);
        // A locked object gets no move entry, so undoing does not shift it, but it still counts in
        // the bounds and repaint areas.
        if (!move.locked) m_moveEntries.push_back({dx, dy, core->GetId()});
        m_bounds = Enclosing(m_bounds, move.position);
        m_invalidBounds = Enclosing(m_invalidBounds, move.after);
    }
    // The union just built is current, so it is marked as known.
    m_invalidBoundsKnown = true;
    return oldArea;
}

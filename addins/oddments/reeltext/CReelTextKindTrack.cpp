// The rotated text's handles: tracking, resizing, turning, hit tests and cursors.
#include "addins/oddments/reeltext/CReelTextKind.h"

#include "addins/oddments/reeltext/ReelTextGeometry.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

namespace {

// Both tolerances are added to the whole width and height, so each side moves by half: 200 lets a
// hit count up to about 100 units outside the edge.
constexpr int32_t kReelHitTolerance = 200;
constexpr int32_t kReelInnerTolerance = 80;

// A handle number is 100 plus the index in the box array, so 100-103 are corners and 104-107 side
// midpoints.
bool IsBoxHandle(LONG handle) { return handle >= 100 && handle <= 107; }

} // namespace

// A border thicker than the tolerance widens the hit area instead, so the larger of the two values
// counts.
BOOL CReelTextKind::HitTest(LONG x, LONG y)
{
    const int32_t grow = std::max(TextAttributes(nullptr).line.width, kReelHitTolerance);
    return ReelBoxContains(ReelHitBox(m_corners, m_angle, grow), x, y) ? TRUE : FALSE;
}

BOOL CReelTextKind::SetHandleCursor(LONG handle)
{
    if (IsBoxHandle(handle)) {
        plat::SetCursor(plat::LoadStandardCursor(ReelResizeCursor(handle, m_angle)));
        return TRUE;
    }
    // Handle 0 stands for the body of the text, where the cursor changes only over the inner area.
    if (handle != 0 || !m_document) return FALSE;
    plat::Window* view = nullptr;
    if (FAILED(m_document->GetViewWindow(&view)) || !view) return FALSE;
    const int32_t shrink = std::max(TextAttributes(nullptr).line.width, kReelInnerTolerance);
    ReelTextBox inner = ReelHitBox(m_corners, m_angle, -shrink);
    // The inner box is built in document units and then converted, because the cursor position
    // below is in client coordinates of the view.
    for (plat::Point& p : inner) m_document->DocToClient(&p.x, &p.y);
    plat::Point cursor;
    if (!plat::GetCursorPos(&cursor) || !plat::ScreenToClient(view->GetSafeHwnd(), &cursor)) return FALSE;
    if (!ReelBoxContains(inner, cursor.x, cursor.y)) return FALSE;
    plat::SetCursor(plat::LoadStandardCursor(plat::IDC_IBEAM));
    return TRUE;
}

HRESULT CReelTextKind::BeginTrack(LONG handle, uint8_t* flags, LONG*, LONG*, LONG* x1, LONG* y1, LONG* x2, LONG* y2)
{
    plat::Point first;
    plat::Point second;
    if (handle == 0) {
        first = second = m_corners[0];
        if (flags) *flags |= 3;
    } else if (IsBoxHandle(handle)) {
        first = m_corners[handle - 100];
        // The second point is the one before the handle in the array: 105 gives points 5 and 4.
        // Handle 100 has no predecessor, so it uses point 0 twice instead of index -1.
        second = m_corners[handle == 100 ? 0 : handle - 101];
    } else {
        return E_FAIL;
    }
    if (x1) *x1 = first.x;
    if (y1) *y1 = first.y;
    if (x2) *x2 = second.x;
    if (y2) *y2 = second.y;
    return S_OK;
}

// Reports just whether the pointer has left its old position; the box itself changes in
// SetHandlePoint or Rotate.
BOOL CReelTextKind::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG*, LONG*)
{
    if (handle == 0) {
        if (flags) *flags |= 3;
    } else if (!IsBoxHandle(handle)) {
        return FALSE;
    }
    return x != x0 || y != y0 ? TRUE : FALSE;
}

HRESULT CReelTextKind::AdjustTrackPoint(LONG, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    if (xOut) *xOut = x;
    if (yOut) *yOut = y;
    return S_OK;
}

HRESULT CReelTextKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    if (!IsBoxHandle(handle)) return E_FAIL;
    ResizeReelBox(m_corners, x, y, handle - 100, m_angle);
    // The lines depend on the box size, so they are refreshed after the corners have their final
    // places.
    RefreshLines();
    return S_OK;
}

HRESULT CReelTextKind::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    if (index < 0 || index > 7) return E_FAIL;
    if (id) *id = index + 100;
    if (x) *x = m_corners[index].x;
    if (y) *y = m_corners[index].y;
    if (reserved) *reserved = 0;
    return S_OK;
}

HRESULT CReelTextKind::GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    if (index != 0 && index != 1) return E_FAIL;
    const plat::Point at = index == 0 ? ReelLeftMidpoint(m_corners) : ReelRightMidpoint(m_corners);
    // These ids overlap the resize handles: 100 is the left midpoint here but corner 0 in
    // GetHandle. An id from here belongs with Rotate, not with SetHandlePoint.
    if (id) *id = 100 + index;
    if (x) *x = at.x;
    if (y) *y = at.y;
    if (reserved) *reserved = 0;
    return S_OK;
}

HRESULT CReelTextKind::GetRotateCenter(LONG* x, LONG* y)
{
    const plat::Point centre = ReelBoxCentre(m_corners);
    if (x) *x = centre.x;
    if (y) *y = centre.y;
    return S_OK;
}

HRESULT CReelTextKind::Rotate(LONG handle, LONG x, LONG y)
{
    if (handle != 100 && handle != 101) return E_FAIL;
    // Corners and angle change together, since hit testing and resizing combine both and need them
    // to agree.
    m_angle = RotateReelBoxByHandle(m_corners, handle, x, y);
    return S_OK;
}

// Uses the same shrunken box as the I-beam cursor, so a click opens the fill-in window where that
// cursor appears. FALSE means that the window was created; TRUE covers a click outside the inner
// box and a failed creation.
BOOL CReelTextKind::OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId)
{
    const int32_t shrink = std::max(TextAttributes(nullptr).line.width, kReelInnerTolerance);
    if (!ReelBoxContains(ReelHitBox(m_corners, m_angle, -shrink), x, y)) return TRUE;
    return CreateFillInWindow(ctrlId) ? FALSE : TRUE;
}

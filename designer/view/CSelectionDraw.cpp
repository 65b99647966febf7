// The selection's marks (handles and the frame of several objects), its hit tests and the
// cursors it shows for the select and rotate tools.
#include "designer/view/CSelection.h"

#include "common/KeyState.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/DesignerCursors.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/DesignerHost.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/DesignTool.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/IQorPatternPopup.h"

namespace {

// The band along the frame of several objects, and half the side of a rotation corner.
constexpr LONG kFrameMargin = 40;
constexpr LONG kCornerReach = 80;
constexpr long kReferencePattern = 31;
constexpr COLORREF kReferenceColour = 0x808080;

enum : int { kCursorMove = 702, kCursorDrag = 707, kCursorDragCopy = 708, kCursorRotate = 711 };

// The colour is used with an exclusive-or pen: above 8 bits per pixel, 0x404040 turns white
// 0xFFFFFF into 0xBFBFBF, and drawing the same line again turns it back.
COLORREF FrameColour(plat::DeviceContext* dc) { return dc->GetDeviceCaps(plat::BITSPIXEL) > 8 ? 0x404040 : 0x808080; }

void ShowCursor(int id) { plat::SetCursor(LoadDesignerCursor(id)); }

} // namespace

// Draws nothing while a track runs. In rotate mode a single object shows its rotation handle; with
// several objects the corner markers come from PaintMultiFrame instead.
void CSelection::DrawHandles(plat::DeviceContext* dc, const plat::Rect& clip)
{
    if (m_tracking || !dc) return;
    if (!m_rotateMode) {
        for (CVlxObjectBase* object : m_objects)
            if (object->GetExtension()) object->GetExtension()->DrawHandles(dc, clip);
    } else if (m_objects.size() == 1 && m_objects.front()->GetExtension()) {
        m_objects.front()->GetExtension()->DrawRotateHandle(dc, clip);
    }
}

// The frame is drawn by exclusive or, so a second call with the same m_bounds takes it away again.
// The bounds are used as they stand: a frame on show has to be removed before they change, or its
// old lines stay behind.
void CSelection::PaintMultiFrame(plat::DeviceContext* dc, const plat::Rect&)
{
    if (m_objects.size() < 2 || !dc) return;
    {
        plat::Pen pen(plat::PS_SOLID, 1, FrameColour(dc));
        plat::Pen* oldPen = dc->SelectObject(&pen);
        const int oldRop = dc->SetROP2(plat::R2_XORPEN);
        const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
        const COLORREF oldBk = dc->SetBkColor(0);
        const plat::Rect& b = m_bounds;
        // Side by side, each from its first pixel up to the next side's: the pixels of the
        // closed outline, each taken once. Drawn as one outline the sides would go through
        // the painter, which spreads the rows of a tall frame over worker threads and costs
        // far more than the few pixels it inverts.
        const plat::Point oldPosition = dc->MoveTo(b.left, b.top);
        dc->LineTo(b.right, b.top);
        dc->LineTo(b.right, b.bottom);
        dc->LineTo(b.left, b.bottom);
        dc->LineTo(b.left, b.top);
        dc->MoveTo(oldPosition);
        dc->SetBkColor(oldBk);
        dc->SetBkMode(oldMode);
        dc->SetROP2(oldRop);
        dc->SelectObject(oldPen);
    }
    // Rotate mode ends here with a marker on each corner, the points around which
    // HitTestRotateCorners lays its squares; the head gets no pattern in this mode.
    if (m_rotateMode) {
        const plat::Rect& b = m_bounds;
        DrawMarker(dc, b.left, b.top);
        DrawMarker(dc, b.right, b.top);
        DrawMarker(dc, b.right, b.bottom);
        DrawMarker(dc, b.left, b.bottom);
        return;
    }
    // The reference object (the head) is marked with a pattern.
    IUnknown* utility = GetDesignerHost() ? GetDesignerHost()->UtilityComponent() : nullptr;
    plat::ComPtr<IQorPatternPopup> patterns;
    if (!utility || !m_document || FAILED(utility->QueryInterface(IID_IQorPatternPopup, patterns.PutVoid()))) return;
    plat::Rect r;
    m_objects.front()->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    m_document->DocToClient(&r.left, &r.top);
    m_document->DocToClient(&r.right, &r.bottom);
    // A mapping that flips an axis would swap the edges; ordering them makes left and top the
    // upper left corner that the fill below is given.
    r.Normalize();
    plat::Region region;
    if (!region.CreateRectRgnIndirect(r)) return;
    const int oldRop = dc->SetROP2(plat::R2_XORPEN);
    patterns->FillRgnWithPattern(dc, &region, kReferencePattern, kReferenceColour, 0, r.left, r.top);
    dc->SetROP2(oldRop);
}

void CSelection::DrawMultiFrame()
{
    if (m_objects.size() < 2) return;
    GetBounds();
    // With a count of 0 only marks already waiting for the render matter. The frame then waits
    // with them, because toggling it now would misdraw.
    if (MarksByRender(0)) {
        InvalidateMarks(m_bounds);
        return;
    }
    OnViewWindow([&](plat::DeviceContext* dc, const plat::Rect& clip) { PaintMultiFrame(dc, clip); });
}

// The whole inside counts, not just the band: bounds from 100 to 300 accept x from 60 up to 340. A
// single object has no frame, so the answer is then FALSE.
BOOL CSelection::PtInFrame(LONG x, LONG y) const
{
    if (m_objects.size() < 2) return FALSE;
    plat::Rect band = m_bounds;
    band.Inflate(kFrameMargin, kFrameMargin);
    return band.PtInRect({x, y});
}

// The border reaches 40 units to both sides of the frame line. With bounds from 100 to 300 in both
// directions, the point (120, 200) is on it, while (200, 200) lies in the inner part that starts
// at 140.
BOOL CSelection::PtOnFrameBorder(LONG x, LONG y) const
{
    if (!PtInFrame(x, y)) return FALSE;
    plat::Rect inner = m_bounds;
    inner.Deflate(kFrameMargin, kFrameMargin);
    return !inner.PtInRect({x, y});
}

// A null result with code -2 means the frame itself was hit. When nothing is hit, code is left
// untouched, so the caller must set it beforehand; it must not be null.
CVlxObjectBase* CSelection::HitTest(LONG x, LONG y, LONG* code)
{
    if (PtOnFrameBorder(x, y)) {
        *code = -2;
        return nullptr;
    }
    if (m_objects.empty()) return nullptr;
    if (m_objects.size() == 1) {
        CVlxObjectBase* object = m_objects.front();
        const LONG h = object->GetExtension() ? object->GetExtension()->HitTestHandles(x, y) : -1;
        if (h >= 0) {
            *code = h;
            return object;
        }
        if (h == -3) {
            *code = IsKeyDown(kControlKey) ? 0 : -3;
            return object;
        }
    } else {
        for (CVlxObjectBase* object : m_objects) {
            const LONG h = object->GetExtension() ? object->GetExtension()->HitTestHandles(x, y) : -1;
            if (h > 0) {
                *code = h;
                return object;
            }
            // With several objects, a code of 0 or -3 picks out one object only with Shift, or
            // with Control when it is not the head. Otherwise the loop goes on and the point can
            // still count as a hit on the frame.
            if ((h == 0 || h == -3) &&
                (IsKeyDown(kShiftKey) || (IsKeyDown(kControlKey) && object != m_objects.front()))) {
                *code = h;
                return object;
            }
        }
    }
    if (!PtInFrame(x, y)) return nullptr;
    *code = -2;
    LONG cx = x;
    LONG cy = y;
    m_document->DocToClient(&cx, &cy);
    LONG objectCode = -1;
    // An unselected object inside the frame is returned while code stays -2; its own code only
    // decides whether it counts. HitTestObject is given client pixels, hence the conversion above.
    CVlxObjectBase* under = m_pView->HitTestObject(cx, cy, &objectCode);
    if (!under || objectCode == -1 || Contains(under)) return nullptr;
    return under;
}

// Returns null with a corner's code or -2 for the frame, and the object with its handle code or 0
// for its body. As in HitTest, code keeps its old value when nothing is hit.
CVlxObjectBase* CSelection::HitTestRotate(LONG x, LONG y, LONG* code)
{
    // The corner markers lie on the frame's band: they come first.
    if (m_objects.size() > 1 && HitTestRotateCorners(x, y, code)) return nullptr;
    if (PtOnFrameBorder(x, y)) {
        *code = -2;
        return nullptr;
    }
    if (m_objects.size() == 1) {
        CVlxObjectBase* object = m_objects.front();
        // The default 0 without an extension means no handle, so the object's own hit test still
        // decides.
        const LONG r = object->GetExtension() ? object->GetExtension()->HitTestRotateHandle(x, y) : 0;
        if (r > 0 || object->HitTest(x, y)) {
            *code = r > 0 ? r : 0;
            return object;
        }
    }
    if (PtInFrame(x, y)) *code = -2;
    return nullptr;
}

// Each square reaches 80 units from its corner, so a corner at x 100 takes x from 20 up to 180. On
// small bounds the squares overlap and the first in the table wins. UpdateCursor passes a null
// code because it needs just the yes or no.
BOOL CSelection::HitTestRotateCorners(LONG x, LONG y, LONG* code) const
{
    const plat::Rect& b = m_bounds;
    const struct {
        plat::Point corner;
        LONG code;
    } corners[4] = {
        {{b.left, b.top}, -100}, {{b.right, b.top}, -101}, {{b.right, b.bottom}, -102}, {{b.left, b.bottom}, -101}};
    for (const auto& c : corners) {
        const plat::Rect square(c.corner.x - kCornerReach, c.corner.y - kCornerReach, c.corner.x + kCornerReach,
                                c.corner.y + kCornerReach);
        if (square.PtInRect({x, y})) {
            if (code) *code = c.code;
            return TRUE;
        }
    }
    return FALSE;
}

// TRUE means a cursor was set here; FALSE leaves the choice to the caller. The position goes from
// screen to client pixels to document units, which the hit tests expect. The order of tests
// follows HitTestRotate and HitTest, so the cursor matches what a click would find.
BOOL CSelection::UpdateCursor()
{
    if (m_objects.empty() || !m_document) return FALSE;
    plat::Point p;
    plat::GetCursorPos(&p);
    plat::ScreenToClient(m_pView->GetSafeHwnd(), &p);
    m_document->ClientToDoc(&p.x, &p.y);
    const bool single = m_objects.size() == 1;
    if (m_rotateMode) {
        if (single) {
            CVlxObjectBase* object = m_objects.front();
            CVlxObjBaseExV* extension = object->GetExtension();
            if (extension && extension->HitTestRotateHandle(p.x, p.y) > 0) {
                ShowCursor(kCursorRotate);
                return TRUE;
            }
            if (extension && object->HitTest(p.x, p.y)) {
                extension->SetTrackCursor(0);
                return TRUE;
            }
        } else {
            if (HitTestRotateCorners(p.x, p.y, nullptr)) {
                ShowCursor(kCursorRotate);
                return TRUE;
            }
            if (PtOnFrameBorder(p.x, p.y)) {
                ShowCursor(kCursorMove);
                return TRUE;
            }
        }
    } else {
        if (PtOnFrameBorder(p.x, p.y)) {
            ShowCursor(kCursorMove);
            return TRUE;
        }
        for (CVlxObjectBase* object : m_objects) {
            CVlxObjBaseExV* extension = object->GetExtension();
            if (!extension) continue;
            const LONG h = extension->HitTestHandles(p.x, p.y);
            if (!single && h == 0) {
                ShowCursor(kCursorMove);
                return TRUE;
            }
            // The extension may refuse the code, -1 for no hit included; the next object is then
            // asked.
            if (extension->SetTrackCursor(h)) return TRUE;
        }
    }
    // Reached inside the frame of several objects, in either mode, when nothing more specific
    // matched. For a single object PtInFrame is FALSE, so no cursor is set.
    if (PtInFrame(p.x, p.y)) {
        ShowCursor(kCursorMove);
        return TRUE;
    }
    return FALSE;
}

// A hit code of 0 or below shows the drag cursor, or the copy cursor while Control is down. A
// positive code is a handle, whose cursor the single object's extension chooses.
void CSelection::SetTrackingCursor()
{
    if (m_objects.empty()) return;
    if (m_hitCode <= 0) ShowCursor(IsKeyDown(kControlKey) ? kCursorDragCopy : kCursorDrag);
    else if (m_objects.size() == 1 && m_objects.front()->GetExtension())
        m_objects.front()->GetExtension()->SetTrackCursor(m_hitCode);
    else ShowCursor(kCursorDrag);
}

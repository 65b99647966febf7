// The circle text's rectangle in the designer: repaint area, hit test, the eight resize
// handles, their cursors and the tracking of a handle drag.
#include "addins/oddments/circletext/CCircleTextKind.h"

#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace {

// In document units: how far outside the rectangle a hit still counts, and the least growth of the
// repaint area.
constexpr LONG kCircleTextMargin = 40;
constexpr LONG kCircleTextRepaintExtra = 20;
// A pseudo handle for SetHandlePoint, whose x and y then are a new width and height instead of a
// point.
constexpr LONG kCircleTextResize = -2000;
// The vertical and horizontal masks share no bit and together make up this one (0x0A | 0x05 =
// 0x0F). TrackTo relies on that to tell which of the two sizes a handle changes.
constexpr uint8_t kTrackBoth = 0x0F;
constexpr uint8_t kTrackVertical = 0x0A;
constexpr uint8_t kTrackHorizontal = 0x05;
constexpr uint8_t kTrackMarks = 0x03;

// The moving and the fixed point of a handle and its tracking flags.
struct CircleTextHandleTrack {
    plat::Point moving;
    plat::Point fixed;
    uint8_t flags;
};

// Corners run clockwise from the top left as 100 to 103, edges from the top as 104 to 107; the
// fixed point is the one opposite. Handle 0 stands for the whole object, so both its points are
// the top left corner. Any other number has no track.
std::optional<CircleTextHandleTrack> TrackOfHandle(const plat::Rect& r, LONG handle)
{
    const LONG midX = (r.left + r.right) / 2;
    const LONG midY = (r.top + r.bottom) / 2;
    switch (handle) {
    case 0: return CircleTextHandleTrack{{r.left, r.top}, {r.left, r.top}, kTrackBoth};
    case 100: return CircleTextHandleTrack{{r.left, r.top}, {r.right, r.bottom}, kTrackBoth};
    case 101: return CircleTextHandleTrack{{r.right, r.top}, {r.left, r.bottom}, kTrackBoth};
    case 102: return CircleTextHandleTrack{{r.right, r.bottom}, {r.left, r.top}, kTrackBoth};
    case 103: return CircleTextHandleTrack{{r.left, r.bottom}, {r.right, r.top}, kTrackBoth};
    case 104: return CircleTextHandleTrack{{midX, r.top}, {midX, r.bottom}, kTrackVertical};
    case 105: return CircleTextHandleTrack{{r.right, midY}, {r.left, midY}, kTrackHorizontal};
    case 106: return CircleTextHandleTrack{{midX, r.bottom}, {midX, r.top}, kTrackVertical};
    case 107: return CircleTextHandleTrack{{r.left, midY}, {r.right, midY}, kTrackHorizontal};
    default: return std::nullopt;
    }
}

} // namespace

// Only the sides the handle touches are replaced. Dragging across the opposite side leaves them
// swapped until the final Normalized: with left 100 and right 300, handle 105 at x = 50 gives
// 100..50, returned as 50..100.
plat::Rect CCircleTextKind::MovedByHandle(plat::Rect rect, LONG handle, LONG x, LONG y)
{
    switch (handle) {
    case 100:
        rect.left = x;
        rect.top = y;
        break;
    case 101:
        rect.right = x;
        rect.top = y;
        break;
    case 102:
        rect.right = x;
        rect.bottom = y;
        break;
    case 103:
        rect.left = x;
        rect.bottom = y;
        break;
    case 104: rect.top = y; break;
    case 105: rect.right = x; break;
    case 106: rect.bottom = y; break;
    case 107: rect.left = x; break;
    default: break;
    }
    return rect.Normalized();
}

HRESULT CCircleTextKind::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    const std::optional<plat::Rect> rect = HostRect();
    if (!rect) return E_FAIL;
    *out = *rect;
    LONG grow = kCircleTextMargin;
    // In mode 0 the growth is a fixed 40 + 20 = 60. In the other modes the host's line width
    // counts once it exceeds the margin: width 100 grows each side by 120, width 10 still by 60.
    if (WorkingMode() != 0) {
        auto lineFill = HostLineFill();
        if (!lineFill) return S_OK;
        LineStyleBlock line;
        lineFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
        grow = std::max(line.width, kCircleTextMargin);
    }
    out->Inflate(grow + kCircleTextRepaintExtra, grow + kCircleTextRepaintExtra);
    return S_OK;
}

HRESULT CCircleTextKind::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    const std::optional<plat::Rect> rect = HostRect();
    if (!rect) return E_FAIL;
    *out = *rect;
    return S_OK;
}

BOOL CCircleTextKind::HitTest(LONG x, LONG y)
{
    std::optional<plat::Rect> rect = HostRect();
    if (!rect) return FALSE;
    // The margin lets the pointer miss the outline a little: an object whose left side is at 1000
    // is hit from 960 on.
    rect->Inflate(kCircleTextMargin, kCircleTextMargin);
    return rect->PtInRect({x, y}) ? TRUE : FALSE;
}

HRESULT CCircleTextKind::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    const std::optional<plat::Rect> rect = HostRect();
    const std::optional<CircleTextHandleTrack> track = rect ? TrackOfHandle(*rect, kFirstHandle + index) : std::nullopt;
    // The range test is needed besides the track test, because a negative index can come out at
    // handle 0, which does have a track.
    if (index < 0 || index >= kHandleCount || !track) return E_FAIL;
    if (id) *id = kFirstHandle + index;
    if (x) *x = track->moving.x;
    if (y) *y = track->moving.y;
    if (reserved) *reserved = 0;
    return S_OK;
}

// Handle 0 is the text area and gets the I-beam only while the mouse is inside the ellipse that
// fills the text rectangle; the resize handles get a cursor by number alone. FALSE means that no
// cursor was set.
BOOL CCircleTextKind::SetHandleCursor(LONG handle)
{
    if (handle == 0) {
        const std::optional<plat::Rect> text = HostTextRect();
        plat::Window* view = nullptr;
        if (!text || !m_document || FAILED(m_document->GetViewWindow(&view)) || !view) return FALSE;
        LONG corners[4] = {text->left, text->top, text->right, text->bottom};
        // Each corner is converted in place as a pair. The region is then built in client pixels,
        // with Normalized putting the sides in order should the conversion swap them.
        m_document->DocToClient(&corners[0], &corners[1]);
        m_document->DocToClient(&corners[2], &corners[3]);
        plat::Region ellipse;
        ellipse.CreateEllipticRgnIndirect(plat::Rect{corners[0], corners[1], corners[2], corners[3]}.Normalized());
        plat::Point mouse;
        plat::GetCursorPos(&mouse);
        // The cursor position comes in screen coordinates and must be in the view's client
        // coordinates before it is compared with the region.
        plat::ScreenToClient(view->GetSafeHwnd(), &mouse);
        if (!ellipse.PtInRegion(mouse)) return FALSE;
        plat::SetCursor(plat::LoadStandardCursor(plat::IDC_IBEAM));
        return TRUE;
    }
    if (handle < kFirstHandle || handle >= kFirstHandle + kHandleCount) return FALSE;
    // Same order as the handle numbers, four corners and then four edges, so opposite handles
    // share a cursor.
    static constexpr int kCursors[kHandleCount] = {plat::IDC_SIZENWSE, plat::IDC_SIZENESW, plat::IDC_SIZENWSE,
                                                   plat::IDC_SIZENESW, plat::IDC_SIZENS,   plat::IDC_SIZEWE,
                                                   plat::IDC_SIZENS,   plat::IDC_SIZEWE};
    plat::SetCursor(plat::LoadStandardCursor(kCursors[handle - kFirstHandle]));
    return TRUE;
}

// Reports the size and, for a handle with a track, its moving and fixed points. For other
// non-negative handles the points stay as the caller set them and only the marks are reported.
HRESULT CCircleTextKind::BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                                    LONG* y2)
{
    const std::optional<plat::Rect> rect = HostRect();
    if (handle < 0 || !rect) return E_FAIL;
    if (cx) *cx = rect->Width();
    if (cy) *cy = rect->Height();
    uint8_t marks = kTrackMarks;
    if (const std::optional<CircleTextHandleTrack> track = TrackOfHandle(*rect, handle)) {
        if (x1) *x1 = track->moving.x;
        if (y1) *y1 = track->moving.y;
        if (x2) *x2 = track->fixed.x;
        if (y2) *y2 = track->fixed.y;
        marks |= track->flags;
    }
    // The bits are added to the caller's value, which must therefore be initialised. Corner 100
    // adds 0x0F, edge 104 adds 0x0A | 0x03 = 0x0B and edge 105 adds 0x07.
    if (flags) *flags |= marks;
    return S_OK;
}

// Computes the size that a drag to (x, y) would give, without changing the object. The result
// tells whether the point differs from the previous one, (x0, y0).
BOOL CCircleTextKind::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy)
{
    const std::optional<plat::Rect> rect = HostComponent() ? HostRect() : std::nullopt;
    if (!rect) return FALSE;
    const std::optional<CircleTextHandleTrack> track = TrackOfHandle(*rect, handle);
    if (!track) return FALSE;
    const plat::Rect& r = *rect;
    LONG width = r.Width(), height = r.Height();
    // Sizes are signed, the fixed point minus the moving one. With left 100 and right 300, handle
    // 105 at x = 350 gives 100 - 350 = -250, while handle 107 at x = 50 gives 300 - 50 = 250.
    switch (handle) {
    case 100:
        width = r.right - x;
        height = r.bottom - y;
        break;
    case 101:
        width = r.left - x;
        height = r.bottom - y;
        break;
    case 102:
        width = r.left - x;
        height = r.top - y;
        break;
    case 103:
        width = r.right - x;
        height = r.top - y;
        break;
    case 104: height = r.bottom - y; break;
    case 105: width = r.left - x; break;
    case 106: height = r.top - y; break;
    case 107: width = r.right - x; break;
    default: break;
    }
    // An edge handle writes only the size it changes; the other output keeps the caller's value.
    if (cx && track->flags & kTrackHorizontal) *cx = width;
    if (cy && track->flags & kTrackVertical) *cy = height;
    if (flags) *flags |= track->flags;
    return x != x0 || y != y0 ? TRUE : FALSE;
}

HRESULT CCircleTextKind::AdjustTrackPoint(LONG, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    // The point passes through unchanged, so a drag is not constrained here.
    if (xOut) *xOut = x;
    if (yOut) *yOut = y;
    return S_OK;
}

HRESULT CCircleTextKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    auto style = HostRectStyle();
    std::optional<plat::Rect> rect = HostRect();
    if (!style || !rect) return E_FAIL;
    plat::Rect moved = *rect;
    // Handle 0 can be tracked but not set: it falls through to E_FAIL, as do unknown numbers.
    if (handle >= kFirstHandle && handle < kFirstHandle + kHandleCount) {
        moved = MovedByHandle(moved, handle, x, y);
    } else if (handle == kCircleTextResize) {
        // Zero or a negative value keeps that dimension. With left 100, x = 500 and y = 0 move the
        // right side to 600 and leave the bottom alone.
        if (x > 0) moved.right = moved.left + x;
        if (y > 0) moved.bottom = moved.top + y;
        moved = moved.Normalized();
    } else {
        return E_FAIL;
    }
    style->SetRect(&moved);
    return S_OK;
}

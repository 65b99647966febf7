// The comb's bounds, repaint area, re-layout on moves and resizes, its handles and the
// answers to the host's tracking.
#include "addins/oddments/comb/CCombKind.h"

#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/ui/Cursor.h"

#include <algorithm>

namespace {

// GetHandle takes indexes from 0 but reports ids from 100: 100 to 103 are the corners, 104 to 107
// the middles of the sides, and 108 onwards the right edges of the cells.
constexpr LONG kFrameHandleBase = 100;
constexpr LONG kSeparatorHandleBase = 108;
constexpr LONG kSetSizeHandle = -2000;
constexpr LONG kDesignInvalidateMargin = 80;
// The two one-way masks share no bit and together make this one: 10 | 5 = 15.
constexpr uint8_t kMarksBoth = 15;
constexpr uint8_t kMarksVertical = 10;
constexpr uint8_t kMarksHorizontal = 5;

// The sum is taken in 64 bits so that two large coordinates cannot overflow; the half is truncated
// towards zero.
LONG CombMid(LONG a, LONG b) { return static_cast<LONG>((int64_t{a} + b) / 2); }

} // namespace

LONG CCombKind::LargestCellLineWidth() const
{
    LONG widest = 0;
    for (const CombCell& cell : m_cells) widest = std::max<LONG>(widest, cell.lineWidth);
    return widest;
}

// The margin is the largest of half the comb's line plus one, half the widest cell line and, in
// working mode 0, 80. A comb line of 13 gives 7, raised to 80 in that mode; a cell line of 200
// would raise it to 100.
HRESULT CCombKind::GetInvalidateRect(plat::Rect* out)
{
    auto style = HostRectStyle();
    plat::Rect rect;
    RectData data;
    if (!style || FAILED(style->GetRect(&rect)) || !out) return E_FAIL;
    style->GetRectData(&data);
    LONG d = data.line.width / 2 + 1;
    if (WorkingMode() == 0) d = std::max(d, kDesignInvalidateMargin);
    const LONG m = LargestCellLineWidth() / 2;
    if (m >= d) d = m;
    rect.Inflate(d, d);
    *out = rect;
    return S_OK;
}

// The distances are not used. The cells are fitted to the rectangle the host reports now, given as
// both old and new, so the host's rectangle must have moved before this call.
HRESULT CCombKind::MoveBy(LONG, LONG)
{
    const std::optional<plat::Rect> rect = GetCombHostRect();
    if (!rect) return E_FAIL;
    FitCombCells(m_cells, *rect, *rect);
    return S_OK;
}

// A null out succeeds without asking the host. Otherwise the answer has its sides in order, even
// if the host's rectangle is inverted.
HRESULT CCombKind::GetBoundingRect(plat::Rect* out)
{
    if (!out) return S_OK;
    const std::optional<plat::Rect> rect = GetCombHostRect();
    if (!rect) return E_FAIL;
    *out = rect->Normalized();
    return S_OK;
}

// Eight frame handles and one for each inner edge: five cells have four inner edges, so 8 + 4 =
// 12, which is 5 + 7.
LONG CCombKind::GetHandleCount() { return static_cast<LONG>(m_cells.size()) + 7; }

HRESULT CCombKind::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    const std::optional<plat::Rect> rect = GetCombHostRect();
    if (!rect) return E_FAIL;
    const plat::Rect& r = *rect;
    if (id) *id = index + kFrameHandleBase;
    // This order fixes the ids, so the cursor table and the cases in BeginTrack and TrackTo must
    // follow it.
    const plat::Point frame[8] = {{r.left, r.top},
                                  {r.right, r.top},
                                  {r.left, r.bottom},
                                  {r.right, r.bottom},
                                  {CombMid(r.left, r.right), r.top},
                                  {CombMid(r.left, r.right), r.bottom},
                                  {r.left, CombMid(r.top, r.bottom)},
                                  {r.right, CombMid(r.top, r.bottom)}};
    plat::Point at;
    if (index >= 0 && index < 8) {
        at = frame[index];
    } else {
        const LONG j = index - 8;
        // An index past the cells still succeeds, with the id written but x and y left as the
        // caller had them.
        if (j < 0 || j >= static_cast<LONG>(m_cells.size())) return S_OK;
        const RectBlock& cell = m_cells[static_cast<size_t>(j)].cellBlock;
        // Index 9 is the right edge of cell 1, halfway down, and has id 109.
        at = {cell.right, CombMid(cell.top, cell.bottom)};
        if (reserved) *reserved = 1;
    }
    if (x) *x = at.x;
    if (y) *y = at.y;
    return S_OK;
}

BOOL CCombKind::SetHandleCursor(LONG handle)
{
    if (handle < kFrameHandleBase) return FALSE;
    // Opposite corners share a diagonal, so ids 100 and 103 get one cursor and 101 and 102 the
    // other.
    static constexpr int kCursors[8] = {plat::IDC_SIZENWSE, plat::IDC_SIZENESW, plat::IDC_SIZENESW, plat::IDC_SIZENWSE,
                                        plat::IDC_SIZENS,   plat::IDC_SIZENS,   plat::IDC_SIZEWE,   plat::IDC_SIZEWE};
    const int cursor = handle < kSeparatorHandleBase ? kCursors[handle - kFrameHandleBase] : plat::IDC_SIZEWE;
    plat::SetCursor(plat::LoadStandardCursor(cursor));
    return TRUE;
}

// Reports the starting size, the grabbed point and the frame's top left corner. The size is
// signed, measured from the grabbed side to the opposite one, to agree with TrackTo: for a comb
// from 100 to 500, handle 101 starts at a width of -400.
HRESULT CCombKind::BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2, LONG* y2)
{
    const std::optional<plat::Rect> rect = GetCombHostRect();
    if (!rect) return E_FAIL;
    const plat::Rect& r = *rect;
    LONG width = r.right - r.left, height = r.bottom - r.top;
    std::optional<plat::Point> moving;
    uint8_t marks = 0;
    switch (handle) {
    // Handle 0 is the comb as a whole; it starts from the top left corner, and TrackTo keeps its
    // size constant.
    case 0:
    case 100:
        moving = plat::Point{r.left, r.top};
        marks = kMarksBoth;
        break;
    case 101:
        moving = plat::Point{r.right, r.top};
        width = -width;
        marks = kMarksBoth;
        break;
    case 102:
        moving = plat::Point{r.left, r.bottom};
        height = -height;
        marks = kMarksBoth;
        break;
    case 103:
        moving = plat::Point{r.right, r.bottom};
        width = -width;
        height = -height;
        marks = kMarksBoth;
        break;
    case 104:
        moving = plat::Point{r.left + (r.right - r.left) / 2, r.top};
        marks = kMarksVertical;
        break;
    case 105:
        moving = plat::Point{r.left + (r.right - r.left) / 2, r.bottom};
        height = -height;
        marks = kMarksVertical;
        break;
    case 106:
        moving = plat::Point{r.left, r.top + (r.bottom - r.top) / 2};
        marks = kMarksHorizontal;
        break;
    case 107:
        moving = plat::Point{r.right, r.top + (r.bottom - r.top) / 2};
        width = -width;
        marks = kMarksHorizontal;
        break;
    default:
        // Separators set no marks. For a handle that matches nothing, moving stays empty, so the
        // points are not written though the size still is.
        if (const LONG j = handle - kSeparatorHandleBase; j >= 0 && j < static_cast<LONG>(m_cells.size())) {
            const RectBlock& cell = m_cells[static_cast<size_t>(j)].cellBlock;
            moving = plat::Point{cell.right, CombMid(cell.top, cell.bottom)};
        }
        break;
    }
    if (cx) *cx = width;
    if (cy) *cy = height;
    // Or-ed in, so bits the caller has already set survive.
    if (flags) *flags |= marks;
    if (moving) {
        if (x1) *x1 = moving->x;
        if (y1) *y1 = moving->y;
        if (x2) *x2 = r.left;
        if (y2) *y2 = r.top;
    }
    return S_OK;
}

// Works out the size for the pointer's present place without touching the comb; SetHandlePoint
// makes the change. TRUE means the pointer differs from its start in a direction the handle can
// follow.
BOOL CCombKind::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy)
{
    const std::optional<plat::Rect> rect = GetCombHostRect();
    if (!rect) return FALSE;
    const plat::Rect& r = *rect;
    const bool moved = x0 != x || y0 != y;
    auto answer = [&](bool changed, std::optional<LONG> width, std::optional<LONG> height, uint8_t marks) {
        if (cx && width) *cx = *width;
        if (cy && height) *cy = *height;
        if (flags) *flags |= marks;
        return changed ? TRUE : FALSE;
    };
    switch (handle) {
    case 0: return answer(moved, r.right - r.left, r.bottom - r.top, kMarksBoth);
    case 100: return answer(moved, r.right - x, r.bottom - y, kMarksBoth);
    case 101: return answer(moved, r.left - x, r.bottom - y, kMarksBoth);
    case 102: return answer(moved, r.right - x, r.top - y, kMarksBoth);
    case 103: return answer(moved, r.left - x, r.top - y, kMarksBoth);
    // A side handle ignores the other direction: a purely sideways move answers FALSE, and the
    // width is left unwritten.
    case 104: return answer(y0 != y, std::nullopt, r.bottom - y, kMarksVertical);
    case 105: return answer(y0 != y, std::nullopt, r.top - y, kMarksVertical);
    case 106: return answer(x0 != x, r.right - x, std::nullopt, kMarksHorizontal);
    case 107: return answer(x0 != x, r.left - x, std::nullopt, kMarksHorizontal);
    default: return answer(moved, std::nullopt, std::nullopt, 0);
    }
}

HRESULT CCombKind::AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    if (!GetCombHostRect()) return E_FAIL;
    const bool vertical = handle == 104 || handle == 105;
    const bool horizontal = handle == 106 || handle == 107;
    // The coordinate a side handle cannot follow is not written, so the caller's own value stands.
    if (xOut && !vertical) *xOut = x;
    if (yOut && !horizontal) *yOut = y;
    return S_OK;
}

HRESULT CCombKind::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    auto style = HostRectStyle();
    plat::Rect old;
    if (!style || FAILED(style->GetRect(&old))) return E_FAIL;
    if (handle == kSetSizeHandle || (handle >= kFrameHandleBase && handle < kSeparatorHandleBase)) {
        plat::Rect resized = old;
        if (handle == kSetSizeHandle) {
            // For this handle x and y are a size, not a point, and zero or less keeps the old one:
            // x = 0, y = 300 changes the height alone.
            if (x > 0) resized.right = old.left + x;
            if (y > 0) resized.bottom = old.top + y;
        } else {
            resized = CombRectMovedByHandle(old, handle, x, y);
        }
        // A side dragged past its opposite would leave the rectangle inverted; its sides are put
        // back in order before the host and the cells get it.
        resized = resized.Normalized();
        style->SetRect(&resized);
        // The cells are fitted from the old rectangle to the new, which is why old was read before
        // SetRect.
        FitCombCells(m_cells, old, resized);
        return S_OK;
    }
    // Separators change the cells but not the host's rectangle, and just x counts. A handle below
    // 108 that is not a frame handle arrives here as a negative index.
    return DropCombSeparator(m_cells, handle - kSeparatorHandleBase, x);
}

// Drawing the comb: its own area, then every cell's fill, every cell's border and every
// cell's text, on screen, on paper, washed while dragged, and into the fill-in window.
#include "addins/oddments/comb/CCombKind.h"

#include "addins/oddments/comb/CombCellDrawing.h"
#include "addins/oddments/comb/CombColours.h"
#include "addins/oddments/pages/CCombFillWnd.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/RoundingAndAngles.h"
#include "document/api/DCState.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Stands in for the clip when a caller passes none, so that the overlap test in Draw has an area
// to compare with.
constexpr plat::Rect kWholeCombPlane{-30000, -30000, 30000, 30000};
constexpr COLORREF kCombMarkGrey = 0x808080;
// The least distance, in document units, that HitTest and the pending paint rectangles reach
// beyond the comb, so that thin lines can still be picked and repainted whole.
constexpr LONG kCombHitMargin = 40;
constexpr LONG kCombHandleSize = 80;

// The area left for text and highlight inside a cell. With margins of 50 on every side, {0, 0,
// 1000, 500} becomes {50, 50, 950, 450}.
plat::Rect LessMargins(const plat::Rect& r, const TextFormat& format)
{
    return {r.left + format.marginLeft, r.top + format.marginTop, r.right - format.marginRight,
            r.bottom - format.marginBottom};
}

// The outline of r stroked in grey, one pixel wide, in device pixels.
void StrokeOutlineInPixels(plat::DeviceContext* dc, const plat::Rect& r, const plat::Point* lineFrom = nullptr,
                           const plat::Point* lineTo = nullptr)
{
    plat::Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    // Conversion must come before the switch to MM_TEXT below, because it uses the mapping the
    // caller has set; afterwards the same numbers would be taken as pixels.
    dc->LPtoDP(corners, 2);
    plat::Point line[2];
    if (lineFrom && lineTo) {
        line[0] = *lineFrom;
        line[1] = *lineTo;
        dc->LPtoDP(line, 2);
    }
    // The drawing mix is not set here, so an XOR mix chosen by the caller stays in force for the
    // strokes. RestoreDC brings the mapping back and takes the local pen out of the context before
    // the pen is destroyed.
    const int saved = dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    plat::Pen pen(plat::PS_SOLID, 0, kCombMarkGrey);
    dc->SelectObject(&pen);
    dc->SelectStockObject(plat::NULL_BRUSH);
    if (lineFrom && lineTo) {
        dc->MoveTo(line[0]);
        dc->LineTo(line[1]);
    }
    // Polyline does not close a figure by itself, so the first corner is repeated as the fifth
    // point.
    const plat::Point outline[5] = {
        corners[0], {corners[1].x, corners[0].y}, corners[1], {corners[0].x, corners[1].y}, corners[0]};
    dc->Polyline(outline, 5);
    dc->RestoreDC(saved);
}

// Four ruler marks of r in task memory.
void GiveRulerMarks(const plat::Rect& r, RulerMark** marks, LONG* markCount)
{
    // With a missing out pointer or a failed allocation neither output is written, so callers need
    // to start them at null and zero. On success the block passes to the caller, who frees it as
    // task memory.
    if (!marks || !markCount) return;
    auto* out = static_cast<RulerMark*>(plat::TaskMemAlloc(4 * sizeof(RulerMark)));
    if (!out) return;
    out[0] = {1, r.left, r.bottom};
    out[1] = {0, r.right, r.top};
    out[2] = {1, r.right, r.bottom};
    out[3] = {0, r.right, r.bottom};
    *marks = out;
    *markCount = 4;
}

} // namespace

// Splits the fill-out state with FillOutPrinting on IsPrinting, so at most one of the two is true
// for a context. A null context or document gives false in both.
bool CCombKind::FillOutDisplay(const plat::DeviceContext* dc) const
{
    return dc && !dc->IsPrinting() && m_document && m_document->GetFillOutMode() && WorkingMode() == 1;
}

bool CCombKind::FillOutPrinting(const plat::DeviceContext* dc) const
{
    return dc && dc->IsPrinting() && m_document && m_document->GetFillOutMode() && WorkingMode() == 1;
}

// S_OK means the comb was painted. E_FAIL also covers the ordinary case of a comb outside the
// clip, so callers cannot read it as an error alone.
HRESULT CCombKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !HostComponent() || !HostRectStyle()) return E_FAIL;
    const plat::Rect area = clip ? *clip : kWholeCombPlane;
    plat::Rect invalid;
    if (FAILED(GetInvalidateRect(&invalid))) return E_FAIL;
    // The clip is compared with the shifted rectangle, so clip has to be in the coordinates the
    // comb has after dx and dy are added.
    invalid.Offset(dx, dy);
    if (!invalid.Intersects(area)) return E_FAIL;
    if (!HostLineFill()) return E_FAIL;
    DrawComb(dc, dx, dy, false);
    return S_OK;
}

// Drops the result of Draw, so a comb that lies outside the clip still reports success here.
HRESULT CCombKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    Draw(dc, clip, dx, dy);
    return S_OK;
}

// Paints from back to front: the host's fill, the host's border, then the cells on top. Draw calls
// it with plain colours and DrawMoveImage with washed ones.
void CCombKind::DrawComb(plat::DeviceContext* dc, LONG dx, LONG dy, bool washed)
{
    auto style = HostRectStyle();
    auto lineFill = HostLineFill();
    if (!style || !lineFill) return;
    RectData data;
    style->GetRectData(&data);
    // Only the local copy of the host's data is recoloured, so a drag leaves the stored colours as
    // they were.
    if (washed) {
        data.line.colour = CombImageLineColour(dc, data.line.colour);
        data.fill = CombImageFill(dc, data.fill);
    }
    plat::Rect r{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
    r.Offset(dx, dy);
    IUnknown* utility = m_document ? m_document->GetImageComponent() : nullptr;
    FillRoundRectArea(dc, r, data.rect, data.fill, r, utility, 0);
    DrawObjectBorder(dc, r, data.rect, data.line);
    DrawCombCells(dc, dx, dy, washed, false);
}

// What every cell of one draw shares, read from the host and the document once per draw:
// asked again for each cell, they cost more than a cell's own drawing.
struct CCombKind::CellPass {
    plat::DeviceContext* dc = nullptr;
    LONG dx = 0;
    LONG dy = 0;
    bool washed = false;
    bool fromFillInWindow = false;
    bool hasText = false;
    bool fillOutPrinting = false;
    bool fillOutDisplay = false;
    int16_t mode = 0;
    TextFormat format;
    // A plain pointer kept for the length of one draw; nothing here releases it.
    IUnknown* utility = nullptr;
    // Empty means no highlight, which keeps a highlight colour of 0 (black) distinct from no
    // highlight at all.
    std::optional<COLORREF> highlight;
};

void CCombKind::DrawCombCells(plat::DeviceContext* dc, LONG dx, LONG dy, bool washed, bool fromFillInWindow)
{
    CellPass pass;
    pass.dc = dc;
    pass.dx = dx;
    pass.dy = dy;
    pass.washed = washed;
    pass.fromFillInWindow = fromFillInWindow;
    // Only the presence of a text object is noted. Without one, cells get neither fill nor text,
    // but their borders are still drawn.
    pass.hasText = static_cast<bool>(HostText());
    pass.fillOutPrinting = FillOutPrinting(dc);
    pass.fillOutDisplay = FillOutDisplay(dc);
    pass.mode = WorkingMode();
    pass.format = HostTextFormat();
    pass.utility = m_document ? m_document->GetImageComponent() : nullptr;
    COLORREF highlight = 0;
    // The colour is asked for last, after the cheaper tests have shown that this is an unwashed
    // screen draw of a fill-in field with highlighting switched on.
    if (!washed && !dc->IsPrinting() && IsFillInField() && m_document && m_document->GetHighlightFillAreas() &&
        SUCCEEDED(m_document->GetHighlightColor(&highlight)))
        pass.highlight = highlight;
    const int count = static_cast<int>(m_cells.size());
    // Three full passes rather than one per cell: borders reach past the cell's rectangle, so a
    // neighbour's later fill would cover half of a shared separator, and a later border could run
    // over text already drawn.
    for (int i = 0; i < count; ++i) DrawCombCellFill(i, pass);
    for (int i = 0; i < count; ++i) DrawCombCellBorder(i, pass);
    for (int i = 0; i < count; ++i) DrawCombCellText(i, pass);
}

void CCombKind::DrawCombCellFill(int index, const CellPass& pass)
{
    // When a form is filled out on paper, the cells' fills and borders are both left out and only
    // their text is printed.
    if (index < 0 || index >= static_cast<int>(m_cells.size()) || !pass.hasText || pass.fillOutPrinting) return;
    plat::DeviceContext* dc = pass.dc;
    const CombCell& cell = m_cells[static_cast<size_t>(index)];
    const RectBlock& block = cell.cellBlock;
    plat::Rect r{block.left, block.top, block.right, block.bottom};
    r.Offset(pass.dx, pass.dy);
    // The clip reaches half a line beyond the cell, following its rounding. A line width of 20
    // gives 10 on each side; an odd 15 gives 7, as the division drops the remainder.
    const int half = cell.lineWidth / 2;
    CQorClipRect shape(dc, r.left - half, r.top - half, r.right + half, r.bottom + half, 15, block.corners,
                       block.rounding, block.radiusX, block.radiusY);
    FillBlock fill = cell.Fill();
    // The drag wash takes precedence, so a fill is recoloured once at most: by the drag image or
    // by the fill-out display, not by both.
    if (pass.washed) {
        fill = CombImageFill(dc, fill);
    } else if (pass.fillOutDisplay) {
        fill.foreground = CombWashColour(fill.foreground, kCombFillOutWash);
        fill.background =
            static_cast<int32_t>(CombWashColour(static_cast<COLORREF>(fill.background), kCombFillOutWash));
    }
    FillRoundRectArea(dc, r, block, fill, r, pass.utility, 0);
    // Goes over the fill just drawn but stays inside the text margins, so the cell's own fill
    // remains visible around it. Prefill cells are left out because they take no part of the field
    // value.
    if (!cell.prefill && pass.highlight) dc->FillSolidRect(LessMargins(r, pass.format), *pass.highlight);
}

void CCombKind::DrawCombCellBorder(int index, const CellPass& pass)
{
    if (index < 0 || index >= static_cast<int>(m_cells.size()) || pass.fillOutPrinting) return;
    plat::DeviceContext* dc = pass.dc;
    const CombCell& cell = m_cells[static_cast<size_t>(index)];
    const RectBlock& block = cell.cellBlock;
    plat::Rect r{block.left, block.top, block.right, block.bottom};
    r.Offset(pass.dx, pass.dy);
    const LONG w = cell.lineWidth;
    LineStyleBlock line = cell.Line();
    if (pass.washed) line.colour = CombImageLineColour(dc, line.colour);
    if (pass.fillOutDisplay) line.colour = CombWashColour(line.colour, kCombFillOutWash);
    // Border parts above the height given by CombToothTop are cut off, which is what turns a boxed
    // cell into a comb tooth. The other three sides get a full line width of room so that the
    // stroke is not trimmed there.
    CQorClipRect tooth(dc, r.left - w, CombToothTop(cell, r), r.right + w, r.bottom + w);
    DrawObjectBorder(dc, r, block, line);
}

void CCombKind::DrawCombCellText(int index, const CellPass& pass)
{
    if (index < 0 || index >= static_cast<int>(m_cells.size()) || !pass.hasText) return;
    const CombCell& cell = m_cells[static_cast<size_t>(index)];
    std::string text;
    // A prefill cell shows its own text in every mode. The others show their share of the value
    // only in mode 1 and otherwise stay blank. Text from the fill-in window needs m_fillWindow to
    // exist, as it is used without a test.
    if (cell.prefill) text = CombPrefillText(cell);
    else if (pass.mode == 1)
        text = pass.fromFillInWindow ? m_fillWindow->GetCellText(index) : GetCombCellText(index, false);
    if (text.empty()) return;
    plat::DeviceContext* dc = pass.dc;
    const RectBlock& block = cell.cellBlock;
    plat::Rect r{block.left, block.top, block.right, block.bottom};
    r.Offset(pass.dx, pass.dy);
    const int half = cell.lineWidth / 2;
    CQorClipRect shape(dc, r.left - half, r.top - half, r.right + half, r.bottom + half, 15, block.corners,
                       block.rounding, block.radiusX, block.radiusY);
    const TextFormat& format = pass.format;
    // Works on a copy because the format keeps its height in half points, where 24 stands for 12
    // pt, while the font needs it in the context's units.
    plat::LogFont font = format.font;
    // Negative: a character height, not a cell height.
    font.lfHeight = -plat::HalfPointsToUnits(format.font.lfHeight);
    // Zero lets GDI pick the character width that matches the height, so the letters keep their
    // natural proportions.
    font.lfWidth = 0;
    plat::Font shown(font);
    const int saved = dc->SaveDC();
    dc->SelectObject(&shown);
    dc->SetTextColor(format.textColour);
    dc->SetBkMode(plat::TRANSPARENT);
    plat::Rect area = LessMargins(r, format);
    dc->DrawText(text, &area, CombTextFlags(format));
    // Has to run before shown goes out of scope, since a font must not be destroyed while it is
    // still selected.
    dc->RestoreDC(saved);
}

// Draws a shifted copy of each cell, not of the host rectangle. E_FAIL also means that no shadow
// is due: style 0, quick view, or filling out on paper.
HRESULT CCombKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect*, LONG dx, LONG dy)
{
    auto component = HostComponent();
    if (!component || !dc) return E_FAIL;
    const int16_t position = component->GetShadowStyle();
    if ((m_document && m_document->GetQuickView()) || FillOutPrinting(dc) || position == 0) return E_FAIL;
    const LONG s = LineWidthFromIndex(static_cast<unsigned>(component->GetShadowOffset()));
    plat::Size shift{s, s};
    // On screen the offset is rounded to whole pixels and kept to at least one, then turned back
    // into logical units. An offset that comes to 0 pixels would otherwise hide the shadow behind
    // the cell.
    if (!dc->IsPrinting()) {
        dc->LPtoDP(&shift);
        shift = {std::max<LONG>(std::abs(shift.cx), 1), std::max<LONG>(std::abs(shift.cy), 1)};
        dc->DPtoLP(&shift);
    }
    const LONG sx = std::abs(shift.cx), sy = std::abs(shift.cy);
    const bool fillOut = FillOutDisplay(dc);
    IUnknown* utility = m_document ? m_document->GetImageComponent() : nullptr;
    for (const CombCell& cell : m_cells) {
        const RectBlock& block = cell.cellBlock;
        plat::Rect r = plat::Rect{block.left, block.top, block.right, block.bottom}.Normalized();
        // Styles 1 and 3 shift to the left, the others to the right; styles 1 and 2 shift towards
        // the bottom, higher ones towards the top. Style 2 therefore falls to the lower right.
        r.Offset(dx + (position == 1 || position == 3 ? -sx : sx), dy + (position <= 2 ? sy : -sy));
        // The shadow keeps the cell's pattern and a missing background stays missing, so a
        // see-through cell does not cast a solid block.
        FillBlock fill{0, cell.fillColor == kNoBackground ? kNoBackground : 0, cell.pattern};
        COLORREF border = 0;
        if (fillOut) {
            fill.background =
                static_cast<int32_t>(CombWashColour(static_cast<COLORREF>(fill.background), kCombFillOutWash));
            fill.foreground = 0xC0C0C0;
            border = 0xC0C0C0;
        }
        // A plain pattern without a background has nothing to fill, so only the border leaves a
        // shadow.
        if (!(cell.pattern == kPlainPattern && fill.background == kNoBackground))
            FillRoundRectArea(dc, r, block, fill, r, utility, 0);
        LineStyleBlock line = cell.Line();
        line.colour = border;
        DrawObjectBorder(dc, r, block, line);
    }
    return S_OK;
}

// Adds a document rectangle, grown by grow units, to the area in client pixels that the caller
// will repaint. Calls accumulate in updateRect, so it must start out empty.
void CCombKind::AddPendingPaintOfRect(plat::Rect r, LONG grow, plat::Rect* updateRect) const
{
    if (!updateRect || !m_document) return;
    r = r.Normalized();
    r.Inflate(grow, grow);
    LONG x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
    m_document->DocToClient(&x1, &y1);
    m_document->DocToClient(&x2, &y2);
    // Normalised again because the conversion may swap the edges; the extra pixel makes up for
    // rounding.
    plat::Rect pixels = plat::Rect{x1, y1, x2, y2}.Normalized();
    pixels.Inflate(1, 1);
    // An empty rectangle is replaced, not joined, so that its zero corner does not stretch the
    // result. Starting from {0, 0, 0, 0}, adding {100, 50, 200, 80} gives just that rectangle.
    if (updateRect->IsEmpty()) *updateRect = pixels;
    else *updateRect = plat::Rect::Union(*updateRect, pixels);
}

HRESULT CCombKind::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                                 RulerMark** marks, LONG* markCount)
{
    auto style = HostRectStyle();
    if (!dc || !HostComponent() || !style) return E_FAIL;
    RectData data;
    style->GetRectData(&data);
    plat::Rect r{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
    r.Offset(dx, dy);
    // Under the XOR mix, drawing the same image again at the same place removes it. The caller's
    // mix is put back once the image is drawn.
    const int oldMix = xorMode ? dc->SetROP2(plat::R2_XORPEN) : 0;
    const bool quickEdit = m_document && m_document->GetQuickEdit();
    if (quickEdit) StrokeOutlineInPixels(dc, r);
    else DrawComb(dc, dx, dy, true);
    if (xorMode) dc->SetROP2(oldMix);
    if (!quickEdit) {
        // Takes the widest overhang of the outer line, the hit margin and half the thickest cell
        // line. An outer line of 20 and a cell line of 120 give max(20, 40, 60) = 60.
        LONG e = std::max<LONG>(data.line.width, kCombHitMargin);
        e = std::max(e, LargestCellLineWidth() / 2);
        AddPendingPaintOfRect(r, e, updateRect);
    }
    GiveRulerMarks(r, marks, markCount);
    return S_OK;
}

// Draws only the host's border at the tracked size. The cells are left out, as their blocks still
// hold the positions from before the drag.
void CCombKind::DrawCombTrackOutline(plat::DeviceContext* dc, const plat::Rect& r)
{
    auto style = HostRectStyle();
    auto lineFill = HostLineFill();
    if (!style || !lineFill) return;
    LineStyleBlock line;
    RectBlock block;
    // GetLineStyle fills the block through a LONG pointer, so the layout of LineStyleBlock has to
    // match what that call writes.
    lineFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
    style->GetRectBlock(&block);
    line.colour = CombImageLineColour(dc, line.colour);
    DrawObjectBorder(dc, r, block, line);
}

HRESULT CCombKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                  RulerMark** marks, LONG* markCount)
{
    auto style = HostRectStyle();
    RectData data;
    if (!dc || !HostComponent() || !style || FAILED(style->GetRectData(&data))) return E_FAIL;
    const plat::Rect host{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
    const plat::Rect r = CombRectMovedByHandle(host, handle, x, y).Normalized();
    // Handles from 108 up drag a separator, shown as an upright line at x across the comb's
    // height. Handles 100 to 107 are the ones that give ruler marks below.
    const bool separator = handle >= 108;
    const plat::Point from{x, r.top}, to{x, r.bottom};
    const bool quickEdit = m_document && m_document->GetQuickEdit();
    if (quickEdit) {
        StrokeOutlineInPixels(dc, r, separator ? &from : nullptr, separator ? &to : nullptr);
    } else {
        if (separator) StrokeOutlineInPixels(dc, plat::Rect{x, r.top, x, r.bottom});
        DrawCombTrackOutline(dc, r);
    }
    if (!quickEdit) AddPendingPaintOfRect(r, std::max<LONG>(data.line.width, kCombHitMargin), updateRect);
    if (handle >= 100 && handle <= 107) GiveRulerMarks(r, marks, markCount);
    return S_OK;
}

BOOL CCombKind::DrawHandles(plat::DeviceContext* dc, LONG)
{
    if (!dc) return E_FAIL;
    plat::Pen pen;
    if (!pen.CreatePen(plat::PS_SOLID, 0, kCombMarkGrey)) return E_FAIL;
    plat::Brush brush(kCombMarkGrey);
    plat::Size size{kCombHandleSize, kCombHandleSize};
    dc->LPtoDP(&size);
    // Setting the lowest bit makes the size odd, so the square has a true middle pixel: 8 becomes
    // 9 and reaches four pixels to either side of the centre.
    size = {std::abs(size.cx) | 1, std::abs(size.cy) | 1};
    std::vector<plat::Point> centres;
    // One handle for each separator, at the right edge of every cell but the last. Writing i + 1
    // on the left keeps the test right for an empty comb, where size() - 1 would wrap to a huge
    // value.
    for (size_t i = 0; i + 1 < m_cells.size(); ++i) {
        const RectBlock& block = m_cells[i].cellBlock;
        // The sum is made in 64 bits so that large coordinates cannot overflow before the halving.
        centres.push_back({block.right, static_cast<LONG>((int64_t{block.top} + block.bottom) / 2)});
    }
    if (!centres.empty()) dc->LPtoDP(centres.data(), static_cast<int>(centres.size()));
    const int saved = dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    // XOR makes the handles removable: a second call with the same cells and mapping restores the
    // picture beneath.
    dc->SetROP2(plat::R2_XORPEN);
    for (const plat::Point& centre : centres) {
        const LONG left = centre.x - size.cx / 2, top = centre.y - size.cy / 2;
        dc->Rectangle(left, top, left + size.cx, top + size.cy);
    }
    dc->RestoreDC(saved);
    return 0;
}

// Works by XOR, so the band is erased by drawing it again with the same two tracking points. Those
// points may change only while no band is on screen, or the old one stays behind.
void CCombKind::DrawCombRubberBand(plat::DeviceContext* dc) const
{
    if (!dc) return;
    const plat::Rect r = plat::Rect{m_trackStart.x, m_trackStart.y, m_trackCurrent.x, m_trackCurrent.y}.Normalized();
    // The first two points are the corners and the rest are separator positions; the loop from
    // index 2 below relies on this order. All are converted in one call before the mapping is
    // switched to pixels.
    std::vector<plat::Point> points = {{r.left, r.top}, {r.right, r.bottom}};
    for (int x : CombCreationSeparators(r)) points.push_back({x, r.top});
    dc->LPtoDP(points.data(), static_cast<int>(points.size()));
    const int saved = dc->SaveDC();
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->SetROP2(plat::R2_XORPEN);
    plat::Pen pen(plat::PS_SOLID, 0, kCombMarkGrey);
    dc->SelectObject(&pen);
    dc->SelectStockObject(plat::NULL_BRUSH);
    dc->Rectangle(points[0].x, points[0].y, points[1].x, points[1].y);
    for (size_t i = 2; i < points.size(); ++i) {
        // Starts one pixel past the top edge, which is already drawn; crossing it again under XOR
        // would turn that pixel back.
        dc->MoveTo(points[i].x, points[0].y + 1);
        dc->LineTo(points[i].x, points[1].y);
    }
    dc->RestoreDC(saved);
}

// The whole inside of the comb counts as a hit, not just its lines. A line width of 10 gives a
// margin of 40, a width of 60 gives 60.
BOOL CCombKind::HitTest(LONG x, LONG y)
{
    auto style = HostRectStyle();
    RectData data;
    if (!HostComponent() || !style || FAILED(style->GetRectData(&data))) return FALSE;
    plat::Rect r = plat::Rect{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom}.Normalized();
    const LONG margin = std::max<LONG>(data.line.width, kCombHitMargin);
    r.Inflate(margin, margin);
    return r.PtInRect({x, y}) ? TRUE : FALSE;
}

BOOL CCombKind::PaintCombBuffered(plat::DeviceContext* dc, BOOL useFillInText, LONG dx, LONG dy)
{
    plat::Window* view = nullptr;
    if (!dc || !m_document || FAILED(m_document->GetViewWindow(&view)) || !view) return FALSE;
    const plat::Rect client = view->GetClientRect();
    plat::DeviceContext memory;
    plat::Bitmap picture;
    if (client.IsEmpty() || !memory.CreateCompatibleDC(dc) ||
        !picture.CreateCompatibleBitmap(dc->GetSafeHdc(), client.Width(), client.Height()))
        return FALSE;
    auto component = HostComponent();
    auto style = HostRectStyle();
    auto lineFill = HostLineFill();
    if (!component || !style || !lineFill) return FALSE;
    // Inside a table the row's own offset replaces the dy that was passed in, so the comb is drawn
    // at its place in that row.
    if (component->GetParentTableId() != 0) dy = component->GetRowOffset();
    RectData data;
    style->GetRectData(&data);
    plat::Rect r{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
    r.Offset(dx, dy);
    LONG x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
    m_document->DocToClient(&x1, &y1);
    m_document->DocToClient(&x2, &y2);
    const plat::Rect pixels = plat::Rect{x1, y1, x2, y2}.Normalized();
    plat::Bitmap* old = memory.SelectObject(&picture);
    // Painted white before PrepareViewDC, while the memory context still counts in pixels as this
    // rectangle does. From there until RestoreViewDC, drawing is in document coordinates.
    memory.FillSolidRect(pixels, 0xFFFFFF);
    DCState state;
    m_document->PrepareViewDC(&memory, &state);
    IUnknown* utility = m_document->GetImageComponent();
    // Repeats the fill, border and cells order of DrawComb, which cannot be called here because it
    // always takes the cell text from the field value and not from the fill-in window.
    FillRoundRectArea(&memory, r, data.rect, data.fill, r, utility, 0);
    DrawObjectBorder(&memory, r, data.rect, data.line);
    DrawCombCells(&memory, dx, dy, false, useFillInText);
    m_document->RestoreViewDC(&memory, &state);
    // Copies just the comb's part of the picture and puts its top left corner at the origin of dc,
    // so dc must have its origin where the comb begins. The view mapping has to be undone first,
    // since the source position is in pixels.
    dc->BitBlt(0, 0, pixels.Width(), pixels.Height(), &memory, pixels.left, pixels.top, plat::SRCCOPY);
    // Takes the picture out of the memory context before both are destroyed, as GDI does not
    // delete a bitmap that is still selected.
    memory.SelectObject(old);
    return TRUE;
}

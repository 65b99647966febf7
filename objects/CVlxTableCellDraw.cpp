// Drawing a cell tree: the objects of its leaves, each clipped to its cell, the
// boundaries between sibling cells, and the designer's marks of split boundaries.

#include "objects/CVlxTableCell.h"

#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/VlxObjectBase.h"
#include "objects/CVlxTableObjCo.h"
#include "objects/ShapeDrawing.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <optional>

namespace {

constexpr COLORREF kMarkGrey = 0x808080;

// Each colour byte c becomes c + (256 - c) * share, truncated.
COLORREF Lighten(COLORREF colour, double share)
{
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned c = (colour >> shift) & 0xFF;
        const auto lightened = static_cast<unsigned>(c + (256 - c) * share);
        result |= static_cast<COLORREF>(std::min(lightened, 255u)) << shift;
    }
    return result;
}

// One device pixel in logical units: the preview's ratio when a preview prints, else 1.
LONG OnePixel(plat::DeviceContext* dc)
{
    if (!dc->IsPrinting() || !dc->m_hDC || dc->m_hDC == dc->m_hAttribDC) return 1;
    const plat::Size window = dc->GetWindowExt();
    const plat::Size viewport = dc->GetViewportExt();
    return viewport.cx != 0 ? std::max<LONG>(window.cx / viewport.cx, 1) : 1;
}

// Draws line from a to b clipped to a band of half-width w around it.
void DrawBanded(plat::DeviceContext* dc, plat::Point a, plat::Point b, LONG w, const LineStyleBlock& line)
{
    const bool vertical = a.x == b.x;
    const plat::Rect band = vertical ? plat::Rect{a.x - w, a.y, a.x + w, b.y} : plat::Rect{a.x, a.y - w, b.x, a.y + w};
    const CQorClipRect clip(dc, band.left, band.top, band.right, band.bottom);
    DrawStyledLine(dc, a, b, line);
}

} // namespace

void CVlxTableCell::DrawObjects(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy)
{
    DrawObjectsOn(dc, clip, dx, dy, false);
}

void CVlxTableCell::PrintObjects(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy)
{
    DrawObjectsOn(dc, clip, dx, dy, true);
}

void CVlxTableCell::DrawObjectsOn(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, bool printing)
{
    for (const auto& child : m_children) {
        child->m_currentRow = m_currentRow;
        child->DrawObjectsOn(dc, clip, dx, dy, printing);
    }
    if (!m_object) return;
    const plat::Rect area = GetRect().Offsetted(dx, dy);
    // The object never paints outside its cell, so a cell outside the clip draws nothing.
    if (!plat::Rect::Intersect(area.Normalized(), clip).IsEmpty() || area.IsEmpty()) {
        const CQorClipRect guard(dc, area.left, area.top, area.right, area.bottom);
        if (IObjComponent* core = m_object->Core()) core->SetCellColumn(m_currentRow);
        if (!printing) m_object->Draw(dc, clip, dx, dy);
        else if (IDrawObject* draw = m_object->DrawObject()) draw->Print(dc, &clip, dx, dy);
    }
}

void CVlxTableCell::DrawBorders(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& clip, int16_t mode,
                                bool faded, LONG extendFrom, LONG extendTo)
{
    for (const auto& child : m_children) child->DrawBorders(dc, dx, dy, clip, mode, faded, extendFrom, extendTo);
    if (!m_parent || IndexInParent() + 1 >= m_parent->m_children.size()) return;
    DrawBorderAfter(dc, dx, dy, clip, mode, faded, extendFrom, extendTo);
}

void CVlxTableCell::DrawBorderAfter(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& clip, int16_t mode,
                                    bool faded, LONG extendFrom, LONG extendTo) const
{
    LineStyleBlock line = m_block.line;
    const LONG width = std::max<LONG>(line.width, 0);
    plat::Point from;
    plat::Point to;
    if (m_parent->IsSideBySide()) {
        const LONG x = m_block.right + dx;
        if (x < clip.left - width || x > clip.right + width) return;
        LONG end = std::min(m_block.bottom + dy, clip.bottom);
        if (extendFrom < extendTo && end == extendFrom) end = extendTo;
        from = {x, std::max(m_block.top + dy, clip.top)};
        to = {x, end};
        if (to.y <= from.y) return;
    } else {
        const LONG y = m_block.bottom + dy;
        if (y < clip.top - width || y > clip.bottom + width) return;
        from = {std::max(m_block.left + dx, clip.left), y};
        to = {std::min(m_block.right + dx, clip.right), y};
        if (to.x <= from.x) return;
    }
    if (faded) line.colour = Lighten(line.colour, 0.75);
    else if (line.dashStyle == kDashNone && !dc->IsPrinting() && mode == 0) {
        line.dashStyle = kDashSolid;
        line.colour = kDesignNoLineColour;
    }
    DrawBanded(dc, from, to, std::max(width, OnePixel(dc)), line);
}

std::optional<CVlxTableCell::SplitMark> CVlxTableCell::MarkAfter(size_t index, BOOL plain, bool deepColour) const
{
    const TableCellBlock& cell = m_children[index]->m_block;
    if (cell.line.dashStyle == kDashNone) return std::nullopt;
    SplitMark mark{{}, {}, std::max<LONG>(cell.line.width, 1), cell.line};
    if (plain) {
        mark.line = LineStyleBlock{0, kDashSolid, kMarkGrey, 0};
        mark.half = 1;
    } else {
        mark.line.colour = (deepColour ? Lighten(cell.line.colour, 0.6) : kMarkGrey) ^ 0xFFFFFF;
    }
    mark.from = IsSideBySide() ? plat::Point{cell.right, cell.top} : plat::Point{cell.left, cell.bottom};
    mark.to = {cell.right, cell.bottom};
    return mark;
}

void CVlxTableCell::DrawSplitMarks(plat::DeviceContext* dc, BOOL plain, LONG dx, LONG dy, const plat::Rect& clip)
{
    DrawMarks(dc, plain, dx, dy, 1, 0, clip);
}

void CVlxTableCell::DrawSplitMarkRows(plat::DeviceContext* dc, BOOL plain, LONG dx, LONG dy, LONG rows, LONG rowHeight,
                                      const plat::Rect& clip)
{
    // Drawn mark by mark over all rows instead of row by row, a pixel that marks of two rows
    // share could end up with the other mark's colour, and a pixel drawn twice by a mixing
    // mode would come out differently. Neither can happen when the pen replaces pixels and
    // every mark that does not continue into the next row stays inside its own row.
    if (rows > 1 && rowHeight > 0 && dc->GetROP2() == plat::R2_COPYPEN &&
        MarksStayWithin(m_block.top, m_block.top + rowHeight, plain, dc)) {
        DrawMarks(dc, plain, dx, dy, rows, rowHeight, clip);
        return;
    }
    for (LONG row = 0; row < rows; ++row) DrawMarks(dc, plain, dx, dy + row * rowHeight, 1, 0, clip);
}

bool CVlxTableCell::MarksStayWithin(LONG top, LONG bottom, BOOL plain, plat::DeviceContext* dc) const
{
    for (const auto& child : m_children)
        if (!child->MarksStayWithin(top, bottom, plain, dc)) return false;
    if (IsLeaf()) return true;
    const bool deepColour = dc->GetDeviceCaps(plat::BITSPIXEL) > 8;
    // Rows in device pixels, top to bottom.
    const auto device = [dc](LONG y) {
        plat::Point p{0, y};
        dc->LPtoDP(&p);
        return p.y;
    };
    const LONG rowTop = device(top);
    const LONG rowBottom = device(bottom);
    if (rowTop >= rowBottom) return false;
    for (size_t j = 0; j + 1 < m_children.size(); ++j) {
        const auto mark = MarkAfter(j, plain, deepColour);
        if (!mark) continue;
        // A solid mark down a whole row continues in the next row's.
        if (IsSideBySide() && mark->line.dashStyle == kDashSolid && mark->from.y == top && mark->to.y == bottom)
            continue;
        // The band a mark is clipped to takes the device pixels from its first edge up to
        // and including its last: its own length down a column, its width across a row.
        const LONG first = IsSideBySide() ? mark->from.y : mark->from.y - mark->half;
        const LONG last = IsSideBySide() ? mark->to.y : mark->to.y + mark->half;
        if (device(first) < rowTop || device(last) >= rowBottom) return false;
    }
    return true;
}

void CVlxTableCell::DrawMarks(plat::DeviceContext* dc, BOOL plain, LONG dx, LONG dy, LONG rows, LONG rowHeight,
                              const plat::Rect& clip)
{
    for (const auto& child : m_children) child->DrawMarks(dc, plain, dx, dy, rows, rowHeight, clip);
    if (IsLeaf()) return;
    const bool deepColour = dc->GetDeviceCaps(plat::BITSPIXEL) > 8;
    for (size_t j = 0; j + 1 < m_children.size(); ++j) {
        const auto mark = MarkAfter(j, plain, deepColour);
        if (!mark) continue;
        const auto at = [&](plat::Point p, LONG row) { return plat::Point{p.x + dx, p.y + dy + row * rowHeight}; };
        const auto shows = [&](LONG row) {
            const plat::Point a = at(mark->from, row);
            const plat::Point b = at(mark->to, row);
            return plat::Rect{a.x - mark->half, a.y - mark->half, b.x + mark->half + 1, b.y + mark->half + 1}
                .Intersects(clip);
        };
        // A solid mark down a column as tall as the row meets the next row's: one band and
        // one line over a run of such rows give the pixels of a band and a line per row.
        const bool stacks =
            IsSideBySide() && mark->line.dashStyle == kDashSolid && mark->to.y - mark->from.y == rowHeight;
        const int oldMode = dc->SetBkMode(plat::TRANSPARENT);
        const COLORREF oldColour = dc->SetBkColor(0);
        for (LONG row = 0; row < rows; ++row) {
            if (!shows(row)) continue;
            LONG last = row;
            while (stacks && last + 1 < rows && shows(last + 1)) ++last;
            DrawBanded(dc, at(mark->from, row), at(mark->to, last), mark->half, mark->line);
            row = last;
        }
        dc->SetBkColor(oldColour);
        dc->SetBkMode(oldMode);
    }
}

// Drawing, printing and hit regions of the table: the label row once, the data row once
// per record row, each offset by the row height. Only the rows that meet the clip are
// visited, so the cost follows what is visible, never the stored row count.

#include "objects/CVlxTableObjCo.h"

#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "objects/ShapeDrawing.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

#include <algorithm>

namespace {

// The widest boundary line of a tree: how far a row's drawing reaches beyond its band.
LONG WidestLine(const CVlxTableCell* root)
{
    // Stays 0 for a null root, and a negative width cannot pull it below 0.
    LONG widest = 0;
    for (const CVlxTableCell* cell = root; cell; cell = cell->NextInWalk())
        widest = std::max<LONG>(widest, cell->Block().line.width);
    return widest;
}

} // namespace

// Row r occupies the field tree's rectangle moved down by r row heights, so two divisions give the
// range without testing each row. The span is half-open; an empty one stands for no field tree, no
// rows or nothing inside the clip.
CVlxTableObjCo::RowSpan CVlxTableObjCo::VisibleRows(const plat::Rect& clip, LONG dy) const
{
    const LONG rows = RowCount();
    if (!m_fieldRoot || rows == 0) return {};
    const LONG height = m_format.rowHeight;
    plat::Rect band = m_fieldRoot->GetRect().Normalized().Offsetted(0, dy);
    // A row whose band just misses the clip can still put part of a thick line into it, so the
    // band grows by the widest line, and by at least 1.
    const LONG reach = std::max({WidestLine(m_fieldRoot.get()), m_format.rowLine.width, LONG{1}});
    band.Inflate(0, reach);
    // Rows of no height all lie on the first.
    if (height <= 0) return band.top < clip.bottom && band.bottom > clip.top ? RowSpan{0, 1} : RowSpan{};
    // With a grown band of 99 to 121, height 20 and clip 150 to 200, first is floor(29 / 20) + 1 =
    // 2 and end is floor(100 / 20) + 1 = 6: row 1 ends at 141, row 6 starts at 219. Quotients must
    // round down: rounding -5 / 20 towards zero would make first 1 and lose row 0.
    const int64_t first = std::max<int64_t>(FloorDiv(int64_t{clip.top} - band.bottom, height) + 1, 0);
    const int64_t end = std::min<int64_t>(FloorDiv(int64_t{clip.bottom} - 1 - band.top, height) + 1, rows);
    return first < end ? RowSpan{static_cast<LONG>(first), static_cast<LONG>(end)} : RowSpan{};
}

void CVlxTableObjCo::PaintContent(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, bool printing)
{
    // Print passes true and gets mode 0, so neither the fill-out exit nor the fading below can
    // apply to it.
    const int16_t mode = printing ? 0 : WorkingMode();
    const bool shown = m_format.labelRowShown != 0;
    const RowSpan rows = VisibleRows(clip, dy);
    const LONG height = m_format.rowHeight;
    {
        const CQorClipRect guard = ClipToShape(dc, dx, dy);
        if (shown && m_labelRoot) {
            if (printing) m_labelRoot->PrintObjects(dc, clip, dx, dy);
            else m_labelRoot->DrawObjects(dc, clip, dx, dy);
        }
        for (LONG r = rows.first; r < rows.end && m_fieldRoot; ++r) {
            // One tree serves all data rows, so it is told the row before its objects draw; the
            // offset only moves the drawing.
            m_fieldRoot->SetCurrentRow(r);
            if (printing) m_fieldRoot->PrintObjects(dc, clip, dx, dy + r * height);
            else m_fieldRoot->DrawObjects(dc, clip, dx, dy + r * height);
        }
        // Filling in on paper that already has the form printed: only the contents go out.
        const bool fillOut = Document() && Document()->GetFillOutMode() && mode == 1;
        if (!printing && dc->IsPrinting() && fillOut) return;
        const bool faded = !printing && !dc->IsPrinting() && fillOut;

        // Borders follow the objects of all visible rows, so the lines lie over the contents.
        if (shown && m_labelRoot) m_labelRoot->DrawBorders(dc, dx, dy, clip, mode, faded, 0, 0);
        plat::Rect area = ShapeRect(dx, dy);
        if (shown) area.top += m_format.labelHeight;
        // A large stored row count times the height can exceed 32 bits, hence the wide arithmetic
        // and the clamp.
        const LONG rowsBottom =
            static_cast<LONG>(std::clamp<int64_t>(area.top + int64_t{RowCount()} * height, INT32_MIN, INT32_MAX));
        // Column lines that end with the last row run on to the table's bottom edge.
        for (LONG r = rows.first; r < rows.end && m_fieldRoot; ++r)
            m_fieldRoot->DrawBorders(dc, dx, dy + r * height, clip, mode, faded, rowsBottom, area.bottom);
        DrawRowLines(dc, clip, dx, dy, printing, faded);
    }
}

// Rows below the table's bottom edge are not excluded here; PaintContent calls this while its clip
// to the shape is still in force.
void CVlxTableObjCo::DrawRowLines(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, bool printing,
                                  bool faded)
{
    const bool design = !printing && !dc->IsPrinting() && WorkingMode() == 0;
    // Takes the line by value, so the stored styles stay unchanged. The two cases cannot meet:
    // fading needs mode 1, design needs mode 0.
    const auto styled = [&](LineStyleBlock line) {
        if (faded) line.colour = LightenColor(line.colour);
        else if (design && line.dashStyle == kDashNone) {
            line.dashStyle = kDashSolid;
            line.colour = kDesignNoLineColour;
        }
        return line;
    };
    const auto visible = [&](LONG y, LONG width) { return y >= clip.top - width && y <= clip.bottom + width; };
    const plat::Rect table = ShapeRect(dx, dy);
    plat::Rect area = table;
    const bool shown = m_format.labelRowShown != 0;
    if (shown) area.top += m_format.labelHeight;

    const LONG height = m_format.rowHeight;
    const LineStyleBlock rowLine = styled(m_format.rowLine);
    if (height > 0) {
        const LONG width = std::max<LONG>(rowLine.width, 0);
        // Separator r lies at the top of row r, so n rows have n - 1 of them, starting at 1. With
        // area.top 100, height 20, width 1 and clip 150 to 200, first is floor(48 / 20) + 1 = 3 (y
        // 160) and last is floor(101 / 20) = 5 (y 200).
        const int64_t first = std::max<int64_t>(FloorDiv(int64_t{clip.top} - width - area.top - 1, height) + 1, 1);
        const int64_t last =
            std::min<int64_t>(FloorDiv(int64_t{clip.bottom} + width - area.top, height), int64_t{RowCount()} - 1);
        for (int64_t r = first; r <= last; ++r) {
            const auto y = static_cast<LONG>(area.top + r * height);
            if (visible(y, width)) DrawStyledLine(dc, {area.left, y}, {area.right, y}, rowLine);
        }
    }
    if (shown) {
        const LineStyleBlock labelLine = styled(m_format.labelLine);
        const LONG y = table.top + m_format.labelHeight;
        if (visible(y, labelLine.width)) DrawStyledLine(dc, {table.left, y}, {table.right, y}, labelLine);
    }
}

// S_OK means body, content and frame were all drawn. E_FAIL also covers the quick view, where just
// the outline is drawn, and fill-out printing, which ends before the frame.
HRESULT CVlxTableObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    if (Document() && Document()->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawRectBody(dc, dx, dy, clipArea);
    PaintContent(dc, clipArea, dx, dy, false);
    // Same condition on which PaintContent leaves out the borders, so the frame is left out with
    // them.
    if (dc->IsPrinting() && Document() && Document()->GetFillOutMode() && WorkingMode() == 1) return E_FAIL;
    DrawRectFrame(dc, dx, dy, clipArea);
    return S_OK;
}

// Unlike Draw, this applies no drawing gate and has no quick view or fill-out case.
HRESULT CVlxTableObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    DrawRectBody(dc, dx, dy, clipArea);
    PaintContent(dc, clipArea, dx, dy, true);
    DrawRectFrame(dc, dx, dy, clipArea);
    return S_OK;
}

// The base class's region is enough if it succeeds. Otherwise the result is the union of the label
// cells' region and one copy of the field cells' region per data row.
HRESULT CVlxTableObjCo::AddToRegion(plat::Region* region)
{
    if (SUCCEEDED(CVlxRectObjCo::AddToRegion(region))) return S_OK;
    if (!region || !Document()) return E_FAIL;
    bool added = false;
    if (m_format.labelRowShown && m_labelRoot) {
        plat::Region labels;
        if (m_labelRoot->AddToRegion(&labels)) {
            region->CombineRgn(region, &labels, plat::RGN_OR);
            added = true;
        }
    }
    plat::Region row;
    // Without a row region the labels alone still count as success.
    if (!m_fieldRoot || !m_fieldRoot->AddToRegion(&row)) return added ? S_OK : E_FAIL;

    // Only rows whose top lies inside the table's rectangle have an area.
    const plat::Rect table = ShapeRect(0, 0);
    const LONG top = m_fieldRoot->GetRect().top;
    const LONG height = m_format.rowHeight;
    LONG rows = std::min<LONG>(RowCount(), 1);
    // Rounds up so that a partly visible last row counts: top 120, bottom 200 and height 30 give
    // (80 + 29) / 30 = 3, for tops 120, 150 and 180. Without a positive height at most one row
    // remains.
    if (height > 0 && top < table.bottom)
        rows = static_cast<LONG>(std::min<int64_t>(RowCount(), (int64_t{table.bottom} - top + height - 1) / height));
    LONG x = 0;
    LONG firstTop = top;
    Document()->DocToClient(&x, &firstTop);
    plat::Region all;
    for (LONG r = 0; r < rows; ++r) {
        LONG rx = 0;
        // Each top is converted from document to client units separately, so rounding does not add
        // up from row to row.
        LONG rowTop = top + r * height;
        Document()->DocToClient(&rx, &rowTop);
        plat::Region shifted;
        // The shift applies to a fresh copy, because row must stay at the first row's position for
        // the next pass.
        shifted.CombineRgn(&row, nullptr, plat::RGN_COPY);
        shifted.OffsetRgn(0, rowTop - firstTop);
        all.CombineRgn(&all, &shifted, plat::RGN_OR);
    }
    region->CombineRgn(region, &all, plat::RGN_OR);
    return S_OK;
}

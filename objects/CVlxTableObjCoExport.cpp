// The table goes to each filter as its frame around the objects of its cells (the label
// row once, the field row once per data row, row i moved down by i row heights), the
// boundaries between cells and the lines under the label row and between rows. The cells'
// objects export themselves into the one filter the table is serving.
#include "common/VlxObjectBase.h"
#include "objects/CVlxTableObjCo.h"
#include "objects/ObjectExport.h"

#include <algorithm>

using namespace objexport;

namespace {

enum class Target { Html, Rtf, Pdf };

// Every object of the subtree, children first, with the row index handed down.
template <class Visit>
void VisitCellObjects(CVlxTableCell* cell, LONG row, Visit&& visit)
{
    if (!cell) return;
    cell->SetCurrentRow(row);
    for (size_t i = 0; i < cell->ChildCount(); ++i) VisitCellObjects(cell->Child(i), row, visit);
    if (CVlxObjectBase* object = cell->Object()) visit(object);
}

// Every cell with a boundary after it (a line between it and its next sibling), children
// first.
template <class Visit>
void VisitBoundaries(const CVlxTableCell* cell, Visit&& visit)
{
    if (!cell) return;
    for (size_t i = 0; i < cell->ChildCount(); ++i) VisitBoundaries(cell->Child(i), visit);
    const CVlxTableCell* parent = cell->Parent();
    if (!parent || parent->Child(parent->ChildCount() - 1) == cell) return;
    if (cell->Block().line.dashStyle == kDashNone) return;
    visit(*cell, parent->IsSideBySide());
}

} // namespace

HRESULT CVlxTableObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const bool labels = m_format.labelRowShown != 0 && m_labelRoot;
    const LONG header = m_format.labelRowShown != 0 ? m_format.labelHeight : 0;
    const LONG rowHeight = m_format.rowHeight;
    const plat::Rect frame = ShapeRect(0, 0);
    // Only rows that start inside the table's rectangle: a damaged row count costs nothing.
    const LONG room = rowHeight > 0 ? (frame.Height() - header + rowHeight - 1) / rowHeight : 1;
    const LONG rows = std::clamp<LONG>(room, 0, RowCount());

    const auto standard = [&] { return StandardData(*this, Data(), dx, dy); };
    // The objects of one tree's cells for one row into one filter; RTF takes only what
    // shows as text (labels, fields and check boxes).
    const auto cellObjects = [&](IUnknown* single, LONG objectPhase, Target target, CVlxTableCell* root, LONG row,
                                 LONG rowDy) {
        VisitCellObjects(root, row, [&](CVlxObjectBase* object) {
            IObjComponent* core = object->Core();
            IDrawObject* draw = object->DrawObject();
            if (!core || !draw) return;
            const LONG kind = core->GetKind();
            if (target == Target::Rtf && kind != kKindStatic && kind != kKindEdit && kind != kKindCombo &&
                kind != kKindCheckBox)
                return;
            core->SetCellColumn(row);
            draw->Export(single, dx, rowDy, objectPhase);
        });
    };
    const auto allCellObjects = [&](IUnknown* single, LONG objectPhase, Target target) {
        if (labels) cellObjects(single, objectPhase, target, m_labelRoot.get(), 0, dy);
        for (LONG i = 0; i < rows; ++i)
            cellObjects(single, objectPhase, target, m_fieldRoot.get(), i, dy + i * rowHeight);
    };
    // Calls visit(cell, sideBySide, rowDy) for the boundaries of both trees.
    const auto allBoundaries = [&](auto&& visit) {
        if (labels)
            VisitBoundaries(m_labelRoot.get(), [&](const CVlxTableCell& cell, bool side) { visit(cell, side, dy); });
        for (LONG i = 0; i < rows; ++i)
            VisitBoundaries(m_fieldRoot.get(),
                            [&](const CVlxTableCell& cell, bool side) { visit(cell, side, dy + i * rowHeight); });
    };
    const RectBlock table = [&] {
        RectBlock rect = Data().rect;
        OffsetNormalised(rect, dx, dy);
        return rect;
    }();

    if (sinks.html) {
        IExportHTML* html = sinks.html.Get();
        SingleFilterSink<IExportHTML> single(html, IID_IExportHTML);
        auto data = standard();
        Send(html, data.Get(), GetKind(), kExportPhaseShadow);
        Send(html, data.Get(), GetKind(), kExportPhaseFill);
        allCellObjects(&single, kExportPhaseFillAndBorder, Target::Html);
        allBoundaries([&](const CVlxTableCell& cell, bool side, LONG rowDy) {
            auto line = NewData();
            const plat::Rect r = cell.GetRect();
            PlaceRect(line->Rect().rect, r.left + dx, r.top + rowDy, r.right + dx, r.bottom + rowDy);
            line->Rect().rect.sides = side ? kSideRight : kSideBottom;
            line->Rect().line = cell.Block().line;
            Send(html, line.Get(), kKindLine, phase);
        });
        if (labels) {
            auto line = NewData();
            line->Rect().rect = table;
            line->Rect().rect.bottom = table.top + header;
            line->Rect().rect.sides = kSideBottom;
            line->Rect().line = m_format.labelLine;
            Send(html, line.Get(), kKindLine, phase);
        }
        for (LONG r = 1; r < rows; ++r) {
            auto line = NewData();
            line->Rect().rect = table;
            line->Rect().rect.top = table.top + header + (r - 1) * rowHeight;
            line->Rect().rect.bottom = line->Rect().rect.top + rowHeight;
            line->Rect().rect.sides = kSideBottom;
            line->Rect().line = m_format.rowLine;
            Send(html, line.Get(), kKindLine, phase);
        }
        Send(html, standard().Get(), GetKind(), kExportPhaseBorder);
        allCellObjects(&single, kExportPhaseContent, Target::Html);
    }
    if (sinks.rtf) {
        IExportRTF* rtf = sinks.rtf.Get();
        SingleFilterSink<IExportRTF> single(rtf, IID_IExportRTF);
        auto data = standard();
        // The label group goes out even without a label row: the filter writes an empty
        // group as nothing but a line end, and the groups keep one shape for every table.
        Send(rtf, data.Get(), kExportKindTableRowStart, phase);
        if (labels) cellObjects(&single, kExportKindTableCell, Target::Rtf, m_labelRoot.get(), 0, dy);
        Send(rtf, data.Get(), kExportKindTableRowEnd, phase);
        for (LONG i = 0; i < rows; ++i) {
            Send(rtf, data.Get(), kExportKindTableRowStart, phase);
            cellObjects(&single, kExportKindTableCell, Target::Rtf, m_fieldRoot.get(), i, dy + i * rowHeight);
            Send(rtf, data.Get(), kExportKindTableRowEnd, phase);
        }
        Send(rtf, data.Get(), GetKind(), phase);
    }
    if (sinks.pdf) {
        IExportPDF* pdf = sinks.pdf.Get();
        SingleFilterSink<IExportPDF> single(pdf, IID_IExportPDF);
        auto data = standard();
        Send(pdf, data.Get(), GetKind(), kExportPhaseShadow);
        Send(pdf, data.Get(), GetKind(), kExportPhaseFill);
        allCellObjects(&single, phase, Target::Pdf);
        allBoundaries([&](const CVlxTableCell& cell, bool side, LONG rowDy) {
            const plat::Rect r = cell.GetRect();
            if (side) PlaceRect(data->Rect().rect, r.right, r.top, r.right, r.bottom);
            else PlaceRect(data->Rect().rect, r.left, r.bottom, r.right, r.bottom);
            OffsetNormalised(data->Rect().rect, dx, rowDy);
            data->Rect().line = cell.Block().line;
            Send(pdf, data.Get(), kKindLine, phase);
        });
        const auto rule = [&](LONG y, const LineStyleBlock& style) {
            PlaceRect(data->Rect().rect, table.left, y, table.right, y);
            data->Rect().line = style;
            Send(pdf, data.Get(), kKindLine, kExportPhaseContent);
        };
        if (labels) rule(table.top + header, m_format.labelLine);
        for (LONG r = 1; r < rows; ++r) rule(table.top + header + r * rowHeight, m_format.rowLine);
        data->Rect() = Data();
        OffsetNormalised(data->Rect().rect, dx, dy);
        Send(pdf, data.Get(), GetKind(), kExportPhaseBorder);
    }
    return S_OK;
}

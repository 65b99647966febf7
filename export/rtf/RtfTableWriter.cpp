/*
 * Gathers a table's cells and writes them as RTF rows once all are known, because the row
 * boundaries follow from every cell's bottom edge. StartPage sets the margin and the flow
 * position, Start the table's corner, AddCell stores one cell, and End lays them out, writes the
 * rows and empties the list. The flow position lives on between tables of a page, so each one is
 * spaced down from where the last ended.
 */
#include "export/rtf/RtfTableWriter.h"

#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfDocumentWriter.h"
#include "export/rtf/RtfFormat.h"
#include "export/rtf/RtfObjectData.h"
#include "export/rtf/RtfPatterns.h"
#include "export/rtf/RtfUnits.h"

#include <algorithm>

namespace richlet {

namespace {

// The exact line height of the paragraph that spaces a table down to its top.
constexpr int32_t kSpacerLine = 20;

// One cell's part in one row. A cell spanning several rows has a placement in each, and first
// marks the one that carries its content; cellx is its right edge, in units from the table's left.
struct Placement {
    int32_t cellx;
    size_t cell;
    bool first;
};

// The height is still in units; the placements are sorted by right edge.
struct Row {
    int32_t height;
    std::vector<Placement> placements;
};

// Takes the style as AddCell stores it, where 1 is solid and 2-5 are the broken lines.
const char* BorderKeyword(int32_t style)
{
    switch (style) {
    case 2: return "brdrdash";
    case 3: return "brdrdashsm";
    case 4: return "brdrdashd";
    case 5: return "brdrdashdd";
    default: return "brdrs";
    }
}

// "\clshdng..." or "\clbg..." of a fill pattern; empty for solid and unknown codes.
std::string CellShading(int32_t pattern)
{
    if (const int32_t shading = ShadingOf(pattern); shading >= 0) return "\\clshdng" + std::to_string(shading);
    // Tested before the name table, which would give "dkhoriz" where the cell keyword is
    // \clbgdkhor.
    if (pattern == 43) return "\\clbgdkhor";
    if (const char* name = PatternNameOf(pattern)) return std::string("\\clbg") + name;
    return {};
}

// Every distinct cell bottom becomes a row line. With A from 0 to 100 and, beside it, B from 0 to
// 200, and C from 100 to 200 under A, the lines are 100 and 200: the first row holds A and B, the
// second holds C and the continued B.
std::vector<Row> LayOut(std::vector<RtfTableCell>& cells, int32_t tableLeft)
{
    std::vector<int32_t> lines;
    int32_t firstTop = 0;
    for (RtfTableCell& cell : cells) {
        if (cell.left > cell.right) std::swap(cell.left, cell.right);
        if (cell.top > cell.bottom) std::swap(cell.top, cell.bottom);
        cell.placed = false;
        const auto at = std::lower_bound(lines.begin(), lines.end(), cell.bottom);
        if (at != lines.end() && *at == cell.bottom) continue;
        // The cell that supplies the topmost line also supplies the first row's upper edge. The
        // test must precede the insert, which invalidates the iterator.
        if (at == lines.begin()) firstTop = cell.top;
        lines.insert(at, cell.bottom);
    }
    std::vector<Row> rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        Row row{lines[i] - (i ? lines[i - 1] : firstTop), {}};
        for (size_t c = 0; c < cells.size(); ++c) {
            RtfTableCell& cell = cells[c];
            // A cell belongs to a row if it starts above the line and reaches it; one starting
            // exactly on the line goes into the next row.
            if (!(cell.top < lines[i] && cell.bottom >= lines[i])) continue;
            const Placement placement{cell.right - tableLeft, c, !cell.placed};
            cell.placed = true;
            // \cellx positions must rise along a row, so placements are kept sorted; equal edges
            // stay in the order the cells were added.
            const auto at = std::upper_bound(row.placements.begin(), row.placements.end(), placement,
                                             [](const Placement& a, const Placement& b) { return a.cellx < b.cellx; });
            row.placements.insert(at, placement);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// Has to run before the page's first table, since neither Start nor End puts the flow position
// back to the top margin.
void RtfTableWriter::StartPage(const RtfPageSetup& page)
{
    m_marginLeft = Twips(page.marginLeft);
    m_flowTop = Twips(page.marginTop);
}

void RtfTableWriter::Start(const RtfObjectData& data)
{
    m_left = data.Long(kRectLeft);
    m_top = data.Long(kRectTop);
}

void RtfTableWriter::AddCell(const RtfObjectData& data, RtfDocumentTables& tables)
{
    RtfTableCell cell;
    cell.left = data.Long(kRectLeft);
    cell.top = data.Long(kRectTop);
    cell.right = cell.left + data.Long(kRectWidth);
    cell.bottom = cell.top + data.Long(kRectHeight);
    cell.pattern = data.Long(kRectForegroundPattern);
    cell.patternColour = cell.pattern == 16 ? tables.ColourNumber(255, 255, 255)
                                            : tables.ColourNumberOf(data.Long(kRectForegroundColor));
    cell.borderColour = tables.ColourNumberOf(data.Long(kRectBorderColor));
    const int32_t style = data.Long(kRectBorderStyle);
    // Styles 1-4 move up to 2-5 and everything else becomes 1, the numbering BorderKeyword
    // expects.
    cell.borderStyle = style >= 1 && style <= 4 ? style + 1 : 1;
    cell.borderWidth = data.Long(kRectBorderWidth);
    cell.rtf = data.String(kTextRtfString);
    const int32_t h = data.Long(kTextHAlign);
    // Renumbered for End, which reads 2 as centred and 3 as right.
    cell.hAlign = h == 0 ? 2 : h == 2 ? 3 : h == 3 ? 4 : 1;
    const int32_t v = data.Long(kTextVAlign);
    // Here 2 is centred, 3 is bottom and 1 is top.
    cell.vAlign = v == 0 ? 2 : v == 2 ? 3 : 1;
    cell.lineSpacing = data.Long(kTextLineSpacing) & 0xffff;
    m_cells.push_back(std::move(cell));
}

// Writes each row as its definition followed by its contents. Cells whose RTF was damaged are
// reported in the list, which may be null.
void RtfTableWriter::End(std::string& body, RtfDocumentTables& tables, std::vector<RtfMergeResult>* damaged)
{
    const std::vector<Row> rows = LayOut(m_cells, m_left);
    std::string text;
    // A group that continues the table above (each group comes with the whole table's
    // rectangle), or a table beside another, follows the flow directly.
    const int32_t top = TwipsByProduct(m_top);
    // The spacer's own line is part of the gap: with the flow at 1440 and the table at 2000 it
    // writes \sb540 and a line of 20, 560 in all.
    if (!rows.empty() && top - m_flowTop > kSpacerLine) {
        AppendF(text, "\\pard\\plain \\sb%d\\sl-%d\\slmult0 \\fs2\\par\r\n", top - m_flowTop - kSpacerLine,
                kSpacerLine);
        m_flowTop = top;
    }
    // \trleft and \cellx count from the margin, not the page edge, so a table left of the margin
    // gets a negative indent.
    const int32_t indent = TwipsByProduct(m_left) - m_marginLeft;
    for (const Row& row : rows) {
        const int32_t height = TwipsByProduct(row.height);
        // Advances by the rounded heights actually written, so the next table's gap is measured
        // from the real end of this one.
        m_flowTop += height;
        AppendF(text, "\\trowd \\trgaph108\\trleft%d\\trrh-%d", indent, height);
        for (const Placement& p : row.placements) {
            const RtfTableCell& cell = m_cells[p.cell];
            // A cell's first row opens a vertical merge and its later rows continue it; a cell of
            // one row simply opens a merge nothing continues.
            AppendF(text, "\\%s\\%s", p.first ? "clvmgf" : "clvmrg",
                    cell.vAlign == 2   ? "clvertalc"
                    : cell.vAlign == 3 ? "clvertalb"
                                       : "clvertalt");
            // Each side is drawn: a cell record gives all four the same border.
            const char* border = BorderKeyword(cell.borderStyle);
            // The fraction is cut off, so a width of 260 gives 10.
            const auto width = static_cast<int32_t>(cell.borderWidth * 0.04);
            for (const char* side : {"l", "t", "r", "b"})
                AppendF(text, "\\clbrdr%s\\%s\\brdrw%d\\brdrcf%d", side, border, width, cell.borderColour);
            const std::string shading = CellShading(cell.pattern);
            if (!shading.empty()) AppendF(text, "\\clcfpat%d%s", cell.patternColour, shading.c_str());
            AppendF(text, "\\cltxlrtb \\cellx%d", indent + TwipsByProduct(p.cellx));
        }
        // Must give exactly one \cell for each \cellx above, in the same order, or the contents
        // shift into other columns.
        for (const Placement& p : row.placements) {
            const RtfTableCell& cell = m_cells[p.cell];
            const char* align = cell.hAlign == 2 ? "qc" : cell.hAlign == 3 ? "qr" : "ql";
            AppendF(text, "\\pard\\plain \\%s\\nowidctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright \\fs21 ",
                    align);
            if (p.first) {
                // The content is merged only in the cell's first row, so it appears once and its
                // fonts and colours are entered once.
                RtfMergeResult merged = MergeObjectRtf(cell.rtf, true, tables, std::string("\\") + align);
                text += merged.group;
                if (damaged && !merged.error.empty()) damaged->push_back(std::move(merged));
            } else {
                // A continued part still needs its empty cell to keep the row's count.
                text += "{\\cell}";
            }
        }
        text += "\\nowidctlpar\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright {\\row }\r\n";
    }
    body += text;
    body += "\r\n";
    // Empties the list for the next table; the flow position is kept.
    m_cells.clear();
}

// The \pard ends the table's paragraph settings, \intbl among them, so what follows is not taken
// as a cell.
void WriteTableParagraph(std::string& body)
{
    body += "\\pard \\qj\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright";
}

} // namespace richlet

#pragma once
// Tables: the cells of a table (split repeatedly, so not a regular grid) become RTF rows.
// Rows follow the distinct bottom edges of the cells; a cell taller than a row continues
// into the rows below as a vertically merged cell. Each header or data row group of the
// table object arrives between a table start and a table end and is written as its own
// run of rows. Word processors flow tables with the text (frame keywords on a table's
// paragraphs are ignored by some), so a table is placed by flow: a thin paragraph with
// space before it brings the rows down to the table's top, and a row indent moves them to
// its left. The fields and labels are page-anchored shapes that take no room in the flow.

#include "export/rtf/RtfObjectMerge.h"

#include <cstdint>
#include <string>
#include <vector>

namespace richlet {

class RtfDocumentTables;
class RtfObjectData;
struct RtfPageSetup;

struct RtfTableCell {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool placed = false;
    int32_t borderStyle = 1;  // 1 solid, 2 dash, 3 small dash, 4 dash-dot, 5 dash-dot-dot
    int32_t borderColour = 0; // document colour number
    int32_t borderWidth = 0;  // units
    int32_t vAlign = 1;       // 1 top, 2 centre, 3 bottom
    int32_t hAlign = 1;       // 1 left, 2 centre, 3 right, 4 justified (written as left)
    int32_t pattern = 16;
    int32_t patternColour = 0;
    int32_t lineSpacing = 0; // kept, not written
    std::string rtf;
};

class RtfTableWriter {
public:
    // A new page: the flow starts again at its top margin.
    void StartPage(const RtfPageSetup& page);
    // Kind 100: the table's top left corner, where the next row group is placed.
    void Start(const RtfObjectData& data);
    // Kind 101: one cell; its colours are entered in the document's tables.
    void AddCell(const RtfObjectData& data, RtfDocumentTables& tables);
    // Kind 102: lays out and appends the rows, then forgets the cells. Damaged cell RTF is
    // reported through damaged (one entry per cell).
    void End(std::string& body, RtfDocumentTables& tables, std::vector<RtfMergeResult>* damaged = nullptr);

    const std::vector<RtfTableCell>& Cells() const { return m_cells; }

private:
    int32_t m_left = 0, m_top = 0;
    // Twips from the page's edges: its margins and how far down the page the flow has come.
    int32_t m_marginLeft = 0, m_flowTop = 0;
    std::vector<RtfTableCell> m_cells;
};

// Kind 12: the paragraph that follows a table.
void WriteTableParagraph(std::string& body);

} // namespace richlet

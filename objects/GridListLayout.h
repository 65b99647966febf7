#pragma once
// The geometry of the grid list window: rows of one height, columns in a display order
// with their own widths, scroll positions in whole rows and columns, hits on rows and on
// the boundaries between columns, and resizing a column by dragging its boundary.

#include <cstddef>
#include <cstdint>
#include <vector>

class GridListLayout {
public:
    static constexpr int kBoundarySlack = 2; // pixels either side of a boundary that grab it
    static constexpr int kNarrowestColumn = 10;
    static constexpr int kVerticalPage = 5;
    static constexpr int kHorizontalPage = 2;

    GridListLayout(int rowCount, std::vector<int> widths, std::vector<int> order, int rowHeight, bool resizable);

    struct Hit {
        enum class Kind { None, Boundary, Row } kind = Kind::None;
        int column = -1; // Boundary: the column (table index) whose right edge was hit
        int row = -1;    // Row: the table row
    };
    // What the client point (x, y) of a client area clientWidth wide hits.
    Hit HitTest(int x, int y, int clientWidth) const;
    // The left edge of a column (table index) in client pixels, or -1 when not visible.
    int ColumnLeft(int column) const;

    // Scroll bar codes (SB_LINEUP...); every position ends clamped.
    void ScrollVertical(int code, int thumb);
    void ScrollHorizontal(int code, int thumb);
    void SetClientHeight(int height);
    int VisibleRows() const;
    int TopRow() const { return m_topRow; }
    int LeftColumn() const { return m_leftColumn; }

    // Ends a boundary drag from startX to endX: the column's width grows by the movement,
    // never below 10 pixels.
    void EndResize(int column, int startX, int endX);
    int Width(int column) const { return m_widths[size_t(column)]; }
    const std::vector<int>& Order() const { return m_order; }
    int RowHeight() const { return m_rowHeight; }
    int RowCount() const { return m_rowCount; }

private:
    void Clamp();

    int m_rowCount;
    std::vector<int> m_widths;
    std::vector<int> m_order;
    int m_rowHeight;
    bool m_resizable;
    int m_clientHeight = 0;
    int m_topRow = 0;
    int m_leftColumn = 0;
};

#pragma once
// The Show data grid: the database's value slots as columns and the rows of every record set
// one after the other as rows, with a record navigator at the bottom left and two scroll
// bars. The user resizes columns and the common row height, moves columns by their headers,
// scrolls and steps from record set to record set. The grid only reads the database.
//
// The grid paints into a back buffer of its data area, which the screen shows; tracking
// feedback is drawn in exclusive-or mode on that buffer, so drawing it twice removes it.

#include "database/DataGridRows.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CVlxDB;
class CColInfo;

namespace plat {
class DeviceContext;
class Font;
class ScrollBar;
} // namespace plat

namespace ledgerly {

class CRecordNavigator;

// One column descriptor of the layout.
struct GridColumn {
    int32_t width = 100;
    char title[128] = {};
    int32_t reserved = 0;
};
static_assert(sizeof(GridColumn) == 136);

class CDataGridWnd : public plat::Window {
public:
    // Private messages; each returns 1 unless noted.
    enum : UINT {
        DGM_RESET = 0xDCE,
        DGM_CLEAR = 0xDD0,
        DGM_PREVRECORD = 0xDD1,
        DGM_NEXTRECORD = 0xDD2,
        DGM_FIRSTRECORD = 0xDD3,
        DGM_ENDRECORD = 0xDD4,
        DGM_GOTORECORD = 0xDD5, // wParam: record set (0-based); 0 when out of range
    };
    // Hit codes.
    enum : int {
        kHitNone = 0,
        kHitRowBorder = 1,
        kHitColumnBorder = 2,
        kHitRowHeader = 4,
        kHitColumnHeader = 8,
        kHitCell = 16
    };
    static constexpr int kGridId = 10000;
    static constexpr int kVerticalBarId = 1201;
    static constexpr int kHorizontalBarId = 1202;
    static constexpr int kBarSize = 16;
    static constexpr int kNavigatorWidth = 150;
    static constexpr int kMinimumSize = 5;

    CDataGridWnd();
    ~CDataGridWnd() override;

    // The database shown and its column set (neither owned).
    void SetDatabase(CVlxDB* db, CColInfo* columns);
    void SetFont(plat::Font* font) { m_font = font; }
    plat::Font* GetFont() const { return m_font; }

    // Builds the row mapping from the database and columns zeroed descriptors; false (after
    // the message "Create Memory Error!") when they cannot be allocated.
    bool SetLayout(int32_t extraBytesPerRow, int32_t columns);
    void FreeLayout();
    void ResetView();
    void Refresh(bool newRanges);
    int HitTest(const plat::Point& point, bool select);
    bool SetFirstRow(int32_t row);
    bool SetFirstColumn(int32_t position);
    bool SelectRow(int32_t row);
    int32_t VisibleRows() const;
    int32_t RecordToRow(int32_t recordSet, int32_t row) const { return m_rows.RecordToRow(recordSet, row); }
    DataGridRows::Position RowToRecord(int32_t row) const { return m_rows.RowToRecord(row); }

    bool HasLayout() const { return m_hasLayout; }
    int32_t TotalRows() const { return m_rows.TotalRows(); }
    int32_t ColumnCount() const { return int32_t(m_columns.size()); }
    GridColumn& Column(int32_t index) { return m_columns[size_t(index)]; }
    const std::vector<int32_t>& ColumnOrder() const { return m_order; }
    int32_t FirstRow() const { return m_firstRow; }
    int32_t FirstColumn() const { return m_firstColumn; }
    int32_t SelectedRow() const { return m_selectedRow; }
    int32_t CurrentRecordSet() const { return m_currentRecordSet; }
    int32_t RowHeight() const { return m_rowHeight; }
    int32_t HeaderHeight() const { return m_headerHeight; }
    int32_t RowHeaderWidth() const { return m_rowHeaderWidth; }
    CRecordNavigator* Navigator() const { return m_navigator.get(); }
    plat::ScrollBar* Bar(bool vertical) const { return m_bars[vertical ? 1 : 0].get(); }
    // The client rectangle less the scroll bar at the right and the navigator row below.
    plat::Rect DataArea() const;

    // Paints the data area into dc (the back buffer's picture) and repaints the screen.
    void PaintDataArea(plat::DeviceContext& dc);
    // Marks the grid for painting anew.
    void Repaint();

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    struct Tracking {
        int hit = kHitNone;
        int32_t row = -1;      // row being resized
        int32_t position = -1; // display position being resized or moved
        bool active = false;
        plat::Point start;
        plat::Point last;
        plat::Rect feedback; // last feedback rectangle
    };

    int32_t ColumnWidthAt(int32_t position) const;
    int32_t SumWidthsBefore(int32_t position) const;
    void LayoutChildren();
    void OnScroll(bool vertical, UINT code);
    void ShowCurrent();
    // Navigation messages.
    void PrevRecord();
    void NextRecord();
    void FirstRecord();
    void EndRecord();
    plat::LRESULT GotoRecord(int32_t recordSet);
    // Mouse tracking.
    void OnButtonDown(const plat::Point& point);
    void OnMouseMove(const plat::Point& point);
    void OnButtonUp(const plat::Point& point);
    bool OnSetCursor();
    // Exclusive-or feedback on the back buffer: a 2-pixel line or the column-move outline.
    void DrawLine(bool horizontal, int at);
    void DrawColumnStrip(int32_t position, bool invert);
    plat::Rect ColumnStrip(int32_t position) const;
    void Xor(const std::function<void(plat::DeviceContext&)>& draw);

    // Paints the back buffer anew when it is stale or the data area changed size.
    void UpdateBackBuffer();
    void PaintHeaders(plat::DeviceContext& dc, const plat::Rect& area);
    void PaintRows(plat::DeviceContext& dc, const plat::Rect& area);
    void PaintPlaceholder(plat::DeviceContext& dc);

    CVlxDB* m_db = nullptr;
    CColInfo* m_colInfo = nullptr;
    DataGridRows m_rows;
    std::vector<GridColumn> m_columns;
    std::vector<int32_t> m_order;
    bool m_hasLayout = false;
    int32_t m_currentRecordSet = 0;
    int32_t m_firstRow = 0;
    int32_t m_firstColumn = 0;
    int32_t m_rowHeight = 18;
    int32_t m_selectedRow = -1;
    int32_t m_headerHeight = 18;
    int32_t m_rowHeaderWidth = 20;
    plat::Font* m_font = nullptr;
    Tracking m_track;
    std::unique_ptr<CRecordNavigator> m_navigator;
    std::unique_ptr<plat::ScrollBar> m_bars[2];
    QImage m_back;
    bool m_backStale = true;
    int32_t m_extraBytesPerRow = 0;
};

} // namespace ledgerly

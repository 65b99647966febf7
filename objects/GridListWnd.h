#pragma once
// A scrolling grid of the rows of an auto-fill table for a combo box field: the row under
// the mouse highlighted, columns resizable by dragging their boundaries. A click on a row
// hands the row's cell texts (in column order) to the combo box object and gives the focus
// back to the owner window; losing the focus closes the grid and calls the owner back.

#include "objects/GridListLayout.h"
#include "objects/api/ITextEditing.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"

#include <QFont>

class CAutoFillTable;
struct IComboObject;

struct GridListSetup {
    plat::HWND owner = nullptr;
    IComboObject* combo = nullptr; // not counted: the combo object outlives its grid
    const CAutoFillTable* table = nullptr;
    QFont font;
    int rowHeight = 16;
    std::vector<int> widths; // per table column
    std::vector<int> order;  // display order of the table's columns
    int valueColumn = 0;
    bool resizable = true;
    TextEditCallback lostFocus = nullptr; // called with (data, code) when the grid loses the focus
    uintptr_t data = 0;
    uintptr_t code = 0;
};

class CGridListWnd : public plat::Window {
public:
    explicit CGridListWnd(GridListSetup setup);
    ~CGridListWnd() override;
    CGridListWnd(const CGridListWnd&) = delete;
    CGridListWnd& operator=(const CGridListWnd&) = delete;

    const GridListLayout& Layout() const { return m_layout; }
    int HotRow() const { return m_hotRow; }
    // The resource library's column-resize cursor, copied when the window was made; null
    // without the library (the arrow shows then).
    plat::HCURSOR ResizeCursor() const { return m_resizeCursor; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x);
    void SetHotRow(int row);
    void UpdateScrollBars();
    void ChooseRow(int row);
    static void DrawTrackingLine(QPainter& painter, int x, int height);

    GridListSetup m_setup;
    GridListLayout m_layout;
    int m_hotRow = -1;
    int m_dragColumn = -1; // the column whose boundary is dragged, -1 when not dragging
    int m_dragStart = 0;
    int m_dragLast = 0;
    plat::HCURSOR m_resizeCursor = nullptr;
};

#pragma once
// The scrapbook bar's grid of scraps: thumbnail cells 80 x 100 pixels, as many columns as
// the bar shows, scrolled a row at a time by the bar's scroll bar. A click makes a scrap
// current (a second click on its label, with the focus already here, renames it) and a
// right click opens the bar's menu. Pressing a scrap and moving the mouse past the drag
// distance drags the scrap out; over this window the drag shows the scrap and its name
// following the pointer, but nothing can be dropped here.

#include "designer/shell/ScrapDragImage.h"
#include "designer/view/scrap/ObjectDropTarget.h"
#include "platform/com/Dispatch.h"
#include "platform/ui/Window.h"

class QFont;
class CScrapbookBar;

class CScrapBookWnd : public plat::Window, public ObjectDropHandler {
public:
    static constexpr int kCellWidth = 80;
    static constexpr int kCellHeight = 100;

    // Cell geometry of scrap index, with columns per row and the first visible row.
    static plat::Rect CellRect(int index, int columns, int firstRow);
    // Inside a cell whose top-left corner is (0, 0).
    static plat::Rect WellRect();
    static plat::Rect PictureRect();
    static plat::Rect LabelRect();

    explicit CScrapBookWnd(CScrapbookBar& bar) : m_bar(bar) {}
    ~CScrapBookWnd() override;

    int m_scrapLibIndex = -1;
    int m_firstVisible = 0;
    int m_current = -1;
    const QFont* m_labelFont = nullptr;
    plat::DispatchDriver m_scrapLib;

    CScrapbookBar& Bar() const { return m_bar; }
    int ScrapCount();
    // The scrap under point (client pixels), or -1; onLabel tells whether it is on the label.
    int HitTest(plat::Point point, bool* onLabel = nullptr);
    // Scroll range, page and position for the shown scrapbook; reset goes back to the top
    // and to the first scrap.
    void UpdateScrollState(bool reset);
    // A vertical scroll request from the bar's scroll bar.
    void OnVScroll(int code, int thumb);
    // Makes index current, redrawing the old and the new cell.
    void SetCurrent(int index);
    // Drags the current scrap, pressed at point; a scrap without objects starts nothing.
    void BeginScrapDrag(plat::Point point);
    // The picture a drag over this window shows (the scrap's cell as it looks in a drag).
    const ScrapDragImage& DragImage() const { return m_dragImage; }
    QImage MakeDragPicture(int index);

    // A drag over this window: the scrap's picture follows the pointer, nothing is dropped.
    DropEffect OnDragEnter(const QMimeData* data, unsigned keyState, plat::Point point) override;
    DropEffect OnDragOver(const QMimeData* data, unsigned keyState, plat::Point point) override;
    void OnDragLeave() override;
    bool OnDrop(const QMimeData* data, DropEffect effect, plat::Point point) override;

    plat::HWND GetScrollBarCtrl(int bar) const override;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    int Columns() const;
    int ScrollPos() const;
    void DrawCells(QPainter& painter, const plat::Rect& update);
    void DrawCell(QPainter& painter, int index, const plat::Rect& cell);
    void DrawFrameAndLabel(QPainter& painter, int index, const plat::Rect& cell);
    void RedrawFrame(int index);
    void OnLeftButtonDown(plat::Point point);
    void OnRightButtonDown(plat::Point point);
    void OnMouseMove(plat::WPARAM keys, plat::Point point);
    void ScrollRows(int from, int to);
    // Repaints part of the window at once (the drag picture's old and new places).
    void RepaintNow(const plat::Rect& area);

    CScrapbookBar& m_bar;
    // A press on a scrap that a move past the drag distance turns into a drag.
    bool m_dragPending = false;
    plat::Point m_dragPress;
    ScrapDragImage m_dragImage;
    CObjectDropTarget m_dropTarget;
};

// The scrapbook window's cells: their geometry, painting, hit test and the clicks on them.
#include "designer/shell/CScrapBookWnd.h"

#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/CScrapbookBarDrivers.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

// Lays out and paints the grid of scraps, and turns mouse and focus messages into selection,
// renaming or the start of a drag. Painting and hit testing share CellRect and the same column
// count and scroll position, both taken from the bar, so a click lands on the cell that was drawn
// there. m_current holds the selected scrap, or -1 for none, and changes of selection or focus
// redraw its cell. A left press only arms m_dragPending; mouse moves decide later whether a drag
// begins.
QRect ToQRect(const plat::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

plat::Rect Offset(const plat::Rect& r, const plat::Rect& cell) { return r.Offsetted(cell.left, cell.top); }

} // namespace

// With 3 columns and first row 1, index 7 is in column 1 of row 2, so its corner is (80, 100).
// Rows scrolled off the top get a negative top. The column count must not be zero.
plat::Rect CScrapBookWnd::CellRect(int index, int columns, int firstRow)
{
    const int left = kCellWidth * (index % columns);
    const int top = kCellHeight * (index / columns - firstRow);
    return plat::Rect(left, top, left + kCellWidth, top + kCellHeight);
}

plat::Rect CScrapBookWnd::WellRect() { return plat::Rect(4, 4, 76, 76); }
plat::Rect CScrapBookWnd::PictureRect() { return plat::Rect(7, 7, 72, 72); }
plat::Rect CScrapBookWnd::LabelRect() { return plat::Rect(6, 81, 74, 96); }

// The window is destroyed while this class is still whole, so that its own WindowProc gets
// WM_DESTROY and can revoke the drop target and release the scrapbook.
CScrapBookWnd::~CScrapBookWnd() { DestroyWindow(); }

int CScrapBookWnd::Columns() const { return m_bar.Columns(); }

plat::HWND CScrapBookWnd::GetScrollBarCtrl(int bar) const
{
    return bar == plat::SB_VERT ? m_bar.ScrollBar().GetSafeHwnd() : nullptr;
}

int CScrapBookWnd::ScrapCount()
{
    if (m_scrapLibIndex < 0 || !m_scrapLib) return 0;
    return scrapdisp::ItemCount(m_scrapLib);
}

int CScrapBookWnd::HitTest(plat::Point point, bool* onLabel)
{
    if (onLabel) *onLabel = false;
    const int count = ScrapCount();
    // Negative coordinates must be refused here, because integer division would round -10 / 80 to
    // column 0.
    if (count <= 0 || point.x < 0 || point.y < 0) return -1;
    const int columns = Columns();
    const int position = ScrollPos();
    // Space to the right of the last column belongs to no scrap; without this test it would count
    // as the start of the next row.
    if (point.x / kCellWidth >= columns) return -1;
    // At scroll position 2 with 3 columns, point (170, 120) is row 2 + 1 and column 2, which gives
    // index 11.
    const int index = (position + point.y / kCellHeight) * columns + point.x / kCellWidth;
    if (index >= count) return -1;
    if (onLabel) {
        plat::Rect label = Offset(LabelRect(), CellRect(index, columns, position));
        // The label's click area is a little larger than its text: x from 3 to 77 and y from 79 to
        // 98 within the cell.
        label.Inflate(3, 2);
        *onLabel = label.PtInRect(point);
    }
    return index;
}

void CScrapBookWnd::OnPaint(QPainter& painter, const plat::Rect& update)
{
    // WM_ERASEBKGND does no erasing, so the background, including space without cells, has to be
    // filled here first.
    painter.fillRect(ToQRect(update), Qt::white);
    DrawCells(painter, update);
    // A scrap dragged over the window shows above the cells.
    m_dragImage.Draw(painter);
}

void CScrapBookWnd::DrawCells(QPainter& painter, const plat::Rect& update)
{
    const int count = ScrapCount();
    if (count <= 0) return;
    const int columns = Columns();
    const int position = ScrollPos();
    const plat::Rect client = GetClientRect();
    // Rounds up so that a partly visible last row is drawn too: a height of 250 gives 3 rows.
    const int rows = (client.Height() + kCellHeight - 1) / kCellHeight;
    for (int row = position; row < position + rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            // Indexes rise along the rows, so nothing after this one can exist either.
            if (index >= count) return;
            const plat::Rect cell = CellRect(index, columns, position);
            if (cell.Intersects(update)) DrawCell(painter, index, cell);
        }
    }
}

void CScrapBookWnd::DrawCell(QPainter& painter, int index, const plat::Rect& cell)
{
    const QPalette& palette = GetWidget()->palette();
    const QRect box = ToQRect(cell);
    painter.fillRect(box, palette.button());
    painter.setPen(palette.color(QPalette::Light));
    // Light top and left edges with dark bottom and right ones make the cell look raised.
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.fillRect(ToQRect(Offset(WellRect(), cell)), Qt::white);
    DrawFrameAndLabel(painter, index, cell);
    plat::DispatchDriver scrap = scrapdisp::ScrapAt(m_scrapLib, index);
    if (!scrap) return;
    const plat::Rect picture = Offset(PictureRect(), cell);
    // The scrap draws through a device context on this same painter, so the painter's state is
    // saved around it. The inner block ends the context before the state is restored.
    painter.save();
    {
        const auto dc = plat::DeviceContext::ForPainter(&painter);
        scrapdisp::Draw(scrap, reinterpret_cast<intptr_t>(dc->GetSafeHdc()), picture.left, picture.top, picture.Width(),
                        picture.Height());
    }
    painter.restore();
}

void CScrapBookWnd::DrawFrameAndLabel(QPainter& painter, int index, const plat::Rect& cell)
{
    const QPalette& palette = GetWidget()->palette();
    const bool current = index == m_current;
    plat::Rect frame = Offset(PictureRect(), cell);
    // Grows the picture area by 3 on the left and top and 4 on the right and bottom, which gives
    // exactly WellRect: (4, 4) to (76, 76).
    frame.Inflate(3, 3, 4, 4);
    painter.setPen(palette.color(current ? QPalette::Highlight : QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    // Qt's outline extends one pixel past the rectangle's width and height, so one is taken off
    // each to stay inside the frame.
    painter.drawRect(ToQRect(frame).adjusted(0, 0, -1, -1));
    const plat::Rect label = Offset(LabelRect(), cell);
    plat::Rect back = label;
    back.Inflate(2, 1);
    painter.fillRect(ToQRect(back), current ? palette.highlight() : palette.button());
    plat::DispatchDriver scrap = scrapdisp::ScrapAt(m_scrapLib, index);
    // The font must be set before the name is shortened, since the width is measured with the
    // painter's current font.
    if (m_labelFont) painter.setFont(*m_labelFont);
    painter.setPen(palette.color(current ? QPalette::HighlightedText : QPalette::WindowText));
    const QRect text = ToQRect(label);
    const QString name =
        painter.fontMetrics().elidedText(QString::fromStdString(scrapdisp::Name(scrap)), Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, name);
    if (current && plat::GetFocus() == GetSafeHwnd()) {
        QStyleOptionFocusRect option;
        option.initFrom(GetWidget());
        option.rect = ToQRect(back);
        GetWidget()->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, GetWidget());
    }
}

void CScrapBookWnd::RedrawFrame(int index)
{
    if (index < 0) return;
    plat::Rect cell = CellRect(index, Columns(), ScrollPos());
    plat::InvalidateRect(GetSafeHwnd(), &cell, FALSE);
}

// Both cells are only marked for repainting at first; UpdateWindow then paints them with the new
// m_current, so the old one loses its highlight.
void CScrapBookWnd::SetCurrent(int index)
{
    if (index == m_current) return;
    RedrawFrame(m_current);
    m_current = index;
    RedrawFrame(m_current);
    UpdateWindow();
}

void CScrapBookWnd::OnLeftButtonDown(plat::Point point)
{
    m_dragPending = false;
    // Read before SetFocus: otherwise a click that merely brings the focus here could start a
    // rename.
    const bool hadFocus = plat::GetFocus() == GetSafeHwnd();
    if (!hadFocus) SetFocus();
    bool onLabel = false;
    const int hit = HitTest(point, &onLabel);
    if (hit >= 0) {
        if (hit == m_current && onLabel && hadFocus) {
            m_bar.OnCommand(CScrapbookBar::kRenameScrap);
            return;
        }
        SetCurrent(hit);
    }
    // The drag waits for the mouse to move away with the button held: a plain click only
    // selects.
    m_dragPending = m_current >= 0;
    // Kept as the origin for measuring the drag distance, and later passed to BeginScrapDrag.
    m_dragPress = point;
}

void CScrapBookWnd::OnRightButtonDown(plat::Point point)
{
    SetFocus();
    // The scrap is selected before the menu opens, so the menu comes up with it current. A click
    // beside the cells keeps the old selection.
    if (const int hit = HitTest(point); hit >= 0) SetCurrent(hit);
    m_bar.ShowContextMenu();
}

plat::LRESULT CScrapBookWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::Point point(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    switch (message) {
    case plat::WM_ERASEBKGND: return 1;
    case plat::WM_LBUTTONDOWN: OnLeftButtonDown(point); return DefWindowProc(message, wParam, lParam);
    case plat::WM_RBUTTONDOWN: OnRightButtonDown(point); return 0;
    case plat::WM_MOUSEMOVE: OnMouseMove(wParam, point); return DefWindowProc(message, wParam, lParam);
    case plat::WM_LBUTTONUP: m_dragPending = false; return DefWindowProc(message, wParam, lParam);
    // Losing the mouse capture cancels a waiting drag and removes the drag picture.
    case plat::WM_CAPTURECHANGED:
        m_dragPending = false;
        RepaintNow(m_dragImage.Hide());
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_CREATE: m_dropTarget.Register(GetWidget(), this); return DefWindowProc(message, wParam, lParam);
    case plat::WM_SETFOCUS:
    // The current cell shows the focus rectangle only while the window has the focus, so it is
    // redrawn on both changes.
    case plat::WM_KILLFOCUS: RedrawFrame(m_current); return DefWindowProc(message, wParam, lParam);
    case plat::WM_DESTROY:
        m_dropTarget.Revoke();
        m_scrapLib.Release();
        return DefWindowProc(message, wParam, lParam);
    default: return DefWindowProc(message, wParam, lParam);
    }
}

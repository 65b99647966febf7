/*
 * Shows layers as rows of a visibility check box and a name, and edits one name at a time in a
 * line edit laid over its row. WindowProc passes mouse, scroll and edit messages to the handlers,
 * which change the layer records directly and raise the modified flag. The list behind m_items,
 * the current row and the scroll bar's position are the state they share. An open edit belongs to
 * the current row, so handlers store or close it before they change that row or scroll.
 */
#include "designer/pages/CEditableListWnd.h"

#include "common/VlxLayerBase.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DialogData.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kCheckHeaderPicture = 415;
constexpr UINT kCheckHeaderTip = 40000;
constexpr UINT kNameHeader = 40037;
// A layer record holds at most 67 bytes of name.
constexpr size_t kLayerNameBytes = sizeof(LayerRecord::name) - 1;

int EdgeWidth() { return plat::GetSystemMetrics(plat::SM_CXEDGE); }

// A cell framed raised twice: light above and left with the darkest shadow below and right,
// then one pixel inside the face with the shadow.
void DrawRaisedCell(QPainter& painter, const QRect& cell, const QPalette& palette)
{
    // The second colour is drawn last and so takes the two corner pixels that both pairs of lines
    // share.
    const auto frame = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    frame(cell.adjusted(0, 0, -1, -1), palette.color(QPalette::Light), palette.color(QPalette::Shadow));
    frame(cell.adjusted(1, 1, -2, -2), palette.color(QPalette::Button), palette.color(QPalette::Mid));
}

} // namespace

// The window goes while this class is still whole; in the base destructor its WindowProc would no
// longer be reached, and that closes the edit on WM_DESTROY.
CEditableListWnd::~CEditableListWnd() { DestroyWindow(); }

// A font height may be negative, so its size is taken: -13 gives rows of 18 pixels. The result is
// at least 5, which keeps the divisions by it valid.
int CEditableListWnd::RowHeight() const { return std::abs(m_logFont.lfHeight) + 5; }

int CEditableListWnd::Count() const { return m_items ? static_cast<int>(m_items->size()) : 0; }

// The scroll bar is the only place where the top row is kept.
int CEditableListWnd::TopIndex() const { return GetSafeHwnd() ? plat::GetScrollPos(GetSafeHwnd(), plat::SB_VERT) : 0; }

void CEditableListWnd::SetModified()
{
    if (m_modified) *m_modified = TRUE;
}

// Fits the height to whole rows. With 100 pixels left for rows of 18, five rows fit and the bottom
// moves up by 10. Without room for a row the count is 0 and the rectangle holds just the header
// and edges.
void CEditableListWnd::RecalcLayout(plat::Rect* rect)
{
    const int edges = 2 * EdgeWidth();
    m_visibleRows = std::max((static_cast<int>(rect->Height()) - kHeaderHeight - edges) / RowHeight(), 0);
    rect->bottom = rect->top + m_visibleRows * RowHeight() + kHeaderHeight + edges;
}

void CEditableListWnd::SetItems()
{
    if (!GetSafeHwnd()) return;
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    const bool scrolls = Count() > m_visibleRows;
    // The range is in rows: 10 items with 4 visible rows give a maximum of 9 and a page of 4, so
    // the last top row is 6, the same limit OnVScroll works out. When everything fits, the bar
    // stays in place but is disabled.
    info.nMax = scrolls ? Count() - 1 : 1;
    info.nPage = scrolls ? static_cast<UINT>(m_visibleRows) : 1;
    plat::ShowScrollBar(GetSafeHwnd(), plat::SB_VERT, TRUE);
    plat::SetScrollInfo(GetSafeHwnd(), plat::SB_VERT, &info, TRUE);
    plat::EnableScrollBar(GetSafeHwnd(), plat::SB_VERT, scrolls ? plat::ESB_ENABLE_BOTH : plat::ESB_DISABLE_BOTH);
    Invalidate(false);
}

// An open edit is closed without being stored; a caller that wants its text sends ELM_SAVEEDIT or
// ELM_COMMITEDIT first. An index outside the list changes nothing.
void CEditableListWnd::SetCurSel(int index)
{
    if (index < 0 || index >= Count()) return;
    CloseEdit();
    m_current = index;
    EnsureVisible();
    Invalidate(false);
}

// An index of -1 appends; an index equal to the count is refused like any other outside the list.
// An inserted item must come from new, because DeleteItem deletes it. The current row keeps its
// number, not its layer.
void CEditableListWnd::InsertItem(CVlxLayerBase* item, int index)
{
    if (!m_items || !item) return;
    if (index == -1) m_items->push_back(item);
    else if (index >= 0 && index < Count()) m_items->insert(m_items->begin() + index, item);
    else return;
    SetItems();
}

void CEditableListWnd::DeleteItem(int index)
{
    if (!m_items || index < 0 || index >= Count()) return;
    CVlxLayerBase* item = (*m_items)[static_cast<size_t>(index)];
    // The pointer leaves the list before the layer is deleted, so the list never holds a dead one.
    // m_current is not adjusted and may now equal the count, which is why its users compare it
    // with Count().
    m_items->erase(m_items->begin() + index);
    delete item;
    SetItems();
}

bool CEditableListWnd::CurrentVisible() const
{
    const int top = TopIndex();
    return m_current >= top && m_current < top + m_visibleRows && m_current < Count();
}

// Scrolls no further than needed: with 4 visible rows from the top row 0, row 6 moves the top to
// 3, and rows 3 to 6 show.
void CEditableListWnd::EnsureVisible()
{
    if (Count() <= m_visibleRows) return;
    const int top = TopIndex();
    if (m_current < top) ScrollTo(m_current);
    else if (m_current >= top + m_visibleRows) ScrollTo(m_current - m_visibleRows + 1);
    Invalidate(false);
}

void CEditableListWnd::ScrollTo(int top)
{
    if (top == TopIndex()) return;
    plat::SetScrollPos(GetSafeHwnd(), plat::SB_VERT, top, TRUE);
    Invalidate(false);
}

void CEditableListWnd::BeginEdit()
{
    // Text in an edit that is still open is dropped here, so callers store it beforehand if it
    // matters.
    CloseEdit();
    if (!CurrentVisible() || !m_items) return;
    const plat::Rect client = GetClientRect();
    const int row = m_current - TopIndex();
    const int top = kHeaderHeight + row * RowHeight();
    QLineEdit* edit = m_edit.CreateEdit(GetWidget(), kEditId);
    if (!edit) return;
    edit->setFont(m_font);
    edit->setFrame(false);
    // The edit stops one pixel short at the right and bottom, where OnPaint draws the grid lines.
    edit->setGeometry(kCheckWidth, top, static_cast<int>(client.right) - 1 - kCheckWidth, RowHeight() - 1);
    // The text sits where the row drew it.
    edit->setTextMargins(1, 0, 0, 0);
    edit->setMaxLength(kNameCharacters);
    // The old name is kept for ELM_CANCELEDIT, because ELM_SAVEEDIT can overwrite the record while
    // the edit stays open.
    m_savedText = (*m_items)[static_cast<size_t>(m_current)]->GetRecord()->name;
    edit->setText(QString::fromStdString(m_savedText));
    edit->selectAll();
    edit->show();
    edit->setFocus();
}

void CEditableListWnd::StoreEdit(bool keepOpen)
{
    QLineEdit* edit = m_edit.Edit();
    // Without an edit this does nothing, so handlers can call it freely. The text goes to the row
    // in m_current, so the call must come before that row changes.
    if (!edit || !m_items || m_current >= Count()) return;
    StoreName((*m_items)[static_cast<size_t>(m_current)]->GetRecord()->name, kLayerNameBytes,
              edit->text().toStdString());
    SetModified();
    if (!keepOpen) CloseEdit();
    Invalidate(false);
}

void CEditableListWnd::CloseEdit()
{
    if (!m_edit.GetSafeHwnd()) return;
    // The edit's loss of the focus must not commit it again.
    m_edit.DestroyWindow();
}

void CEditableListWnd::OnLeftButtonDown(plat::Point point)
{
    // The edit goes before the window takes the focus, so that its loss of the focus does
    // not store it a second time.
    StoreEdit(false);
    SetFocus();
    if (point.y <= kHeaderHeight) return;
    // With a top row of 3 and rows of 18 pixels, a click 40 pixels below the header gives 3 + 2 =
    // row 5.
    const int row = TopIndex() + (point.y - kHeaderHeight) / RowHeight();
    if (row >= Count() || row >= TopIndex() + m_visibleRows) return;
    // A click in the check column switches the layer's visibility and leaves the current row as it
    // is.
    if (point.x <= kCheckWidth - 1) {
        LayerRecord* record = (*m_items)[static_cast<size_t>(row)]->GetRecord();
        record->visible = record->visible ? 0 : 1;
        SetModified();
        Invalidate(false);
        return;
    }
    // The first click on a row selects it, and a further click on it opens the edit.
    if (row == m_current) {
        BeginEdit();
        return;
    }
    m_current = row;
    Invalidate(false);
    if (m_onCurrentChanged) m_onCurrentChanged();
}

void CEditableListWnd::OnKey(UINT key)
{
    // The selection does not wrap: up from row 0 gives -1 and down from the last row gives the
    // count. Both are turned away before the edit is stored, so it stays open.
    const int target = key == plat::VK_UP ? m_current - 1 : key == plat::VK_DOWN ? m_current + 1 : -1;
    if ((key != plat::VK_UP && key != plat::VK_DOWN) || target < 0 || target >= Count()) return;
    StoreEdit(false);
    m_current = target;
    if (Count() > m_visibleRows) EnsureVisible();
    Invalidate(false);
}

void CEditableListWnd::OnVScroll(UINT request, int thumb)
{
    // The edit sits at fixed pixels and would stay behind when the rows move.
    StoreEdit(false);
    SetFocus();
    const int top = TopIndex();
    // The last top row that still fills the view: 10 items with 4 visible rows give 6, so paging
    // down from 0 goes to 4 and then to 6. A list that fits gives 0.
    const int last = std::max(Count() - m_visibleRows, 0);
    int next = top;
    switch (request) {
    case plat::SB_LINEUP: next = std::max(top - 1, 0); break;
    case plat::SB_LINEDOWN: next = std::min(top + 1, last); break;
    case plat::SB_PAGEUP: next = std::max(top - m_visibleRows, 0); break;
    case plat::SB_PAGEDOWN: next = std::min(top + m_visibleRows, last); break;
    case plat::SB_TOP: next = 0; break;
    case plat::SB_BOTTOM: next = top < last ? last : top; break;
    case plat::SB_THUMBTRACK:
    case plat::SB_THUMBPOSITION: next = thumb; break;
    default: return;
    }
    ScrollTo(next);
}

plat::LRESULT CEditableListWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: {
        m_font = QFont(QString::fromUtf8(m_logFont.lfFaceName));
        // Qt accepts no pixel size below 1. The font is made from m_logFont here, so that must be
        // set before the window is created.
        m_font.setPixelSize(std::max(std::abs(m_logFont.lfHeight), 1));
        m_font.setWeight(m_logFont.lfWeight >= 700 ? QFont::Bold : QFont::Normal);
        if (QWidget* self = GetWidget()) {
            self->setFont(m_font);
            self->setFocusPolicy(Qt::StrongFocus);
            // Without tracking, moves arrive only while a button is held, and the tool tip below
            // would not follow the pointer.
            self->setMouseTracking(true);
        }
        return 0;
    }
    case plat::WM_DESTROY: CloseEdit(); return DefWindowProc(message, wParam, lParam);
    case plat::WM_SHOWWINDOW:
        // A list made in a hidden dialog places its scroll bar once it is shown.
        if (wParam) LayoutOwnScrollBars();
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_MOUSEMOVE:
        // The header's check cell explains the check boxes.
        if (QWidget* self = GetWidget()) {
            const bool overTool =
                plat::GET_X_LPARAM(lParam) < kCheckWidth && plat::GET_Y_LPARAM(lParam) < kHeaderHeight;
            self->setToolTip(overTool ? QString::fromStdString(DesignerString(kCheckHeaderTip)) : QString());
        }
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_LBUTTONDOWN:
        OnLeftButtonDown(plat::Point(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)));
        return 0;
    case plat::WM_VSCROLL:
        OnVScroll(plat::LOWORD(static_cast<uintptr_t>(wParam)), plat::HIWORD(static_cast<uintptr_t>(wParam)));
        return 0;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
        // The current row changes its colour with the focus.
        if (CurrentVisible()) Invalidate(false);
        return DefWindowProc(message, wParam, lParam);
    case ELM_COMMITEDIT: StoreEdit(false); return 0;
    case ELM_KEY: OnKey(static_cast<UINT>(wParam)); return 0;
    case ELM_REFRESH: BeginEdit(); return 0;
    case ELM_CANCELEDIT:
        // The result tells the sender whether there was an edit to cancel: 1 if so, 0 if not.
        if (!IsEditing()) return 0;
        CloseEdit();
        if (m_items && m_current < Count())
            StoreName((*m_items)[static_cast<size_t>(m_current)]->GetRecord()->name, kLayerNameBytes, m_savedText);
        Invalidate(false);
        return 1;
    case ELM_SAVEEDIT: StoreEdit(true); return 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}

void CEditableListWnd::DrawHeader(QPainter& painter, const plat::Rect& client)
{
    const QPalette& palette = GetWidget()->palette();
    const QRect header(0, 0, client.Width(), kHeaderHeight);
    painter.fillRect(header, palette.button());
    const QRect checkCell(0, 0, kCheckWidth, kHeaderHeight);
    const QRect nameCell(kCheckWidth, 0, std::max(static_cast<int>(client.Width()) - kCheckWidth, 0), kHeaderHeight);
    DrawRaisedCell(painter, checkCell, palette);
    DrawRaisedCell(painter, nameCell, palette);
    const QPixmap picture = DesignerBitmap(kCheckHeaderPicture);
    if (!picture.isNull()) {
        const QRect inside = checkCell.adjusted(2, 2, -2, -2);
        // Only the first 16 by 16 pixels of the picture are drawn. In a space of 16 pixels from 0
        // to 15 the centre is 7, so the picture starts at 0.
        painter.drawPixmap(inside.center().x() - 7, inside.center().y() - 7, picture, 0, 0, 16, 16);
    }
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(nameCell, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(DesignerString(kNameHeader)));
}

void CEditableListWnd::DrawRows(QPainter& painter, const plat::Rect& client)
{
    QWidget* self = GetWidget();
    const QPalette& palette = self->palette();
    const bool focused = self->hasFocus();
    const int top = TopIndex();
    const int height = RowHeight();
    const int right = static_cast<int>(client.right);
    for (int i = 0; i < m_visibleRows && top + i < Count(); ++i) {
        const int index = top + i;
        const LayerRecord* record = (*m_items)[static_cast<size_t>(index)]->GetRecord();
        const QRect row(0, kHeaderHeight + i * height, right, height);
        const bool current = index == m_current;
        // While a name is edited the focus is in the edit, so IsEditing keeps the row in its
        // active colour.
        if (current)
            painter.fillRect(row.adjusted(0, 0, -1, -1), focused || IsEditing() ? palette.highlight() : palette.mid());
        QStyleOptionButton box;
        box.rect = QRect(row.left() + (kCheckWidth - 13) / 2, row.top() + (height - 13) / 2, 13, 13);
        box.state = QStyle::State_Enabled | (record->visible ? QStyle::State_On : QStyle::State_Off);
        box.features = QStyleOptionButton::Flat;
        self->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, self);
        const QRect text(kCheckWidth + 1, row.top(), right - 1 - kCheckWidth - 2, height);
        painter.setPen(palette.color(current ? QPalette::HighlightedText : QPalette::WindowText));
        // The length is bounded by the field, so a name that fills it without a closing zero is
        // not read past its end.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromUtf8(record->name, static_cast<int>(strnlen(record->name, sizeof record->name))));
        if (current && focused) {
            painter.setPen(QPen(palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
            // A drawn rectangle covers one pixel more than its size, so taking off 2 puts the dots
            // on the edge of the filled area.
            painter.drawRect(row.adjusted(0, 0, -2, -2));
        }
    }
}

void CEditableListWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    const plat::Rect client = GetClientRect();
    // A pixmap of no size cannot be painted on.
    if (client.IsEmpty() || !GetWidget()) return;
    // Composed off screen and copied in one piece.
    QPixmap buffer(client.Width(), client.Height());
    QPainter composer(&buffer);
    composer.setFont(m_font);
    const QPalette& palette = GetWidget()->palette();
    composer.fillRect(buffer.rect(), palette.light());
    DrawHeader(composer, client);
    if (m_items) DrawRows(composer, client);
    composer.setPen(palette.color(QPalette::Button));
    // The lines take the last pixel row of each row and run on below the last item. They come
    // after the rows so that no fill covers them.
    for (int y = kHeaderHeight + RowHeight() - 1; y < client.Height(); y += RowHeight())
        composer.drawLine(0, y, client.Width() - 1, y);
    composer.drawLine(kCheckWidth - 1, kHeaderHeight, kCheckWidth - 1, client.Height() - 1);
    composer.drawLine(client.Width() - 1, kHeaderHeight, client.Width() - 1, client.Height() - 1);
    // Painting on the buffer has to end before it is drawn elsewhere.
    composer.end();
    painter.drawPixmap(0, 0, buffer);
}

/*
 * Holds a table of text cells and shows it as a drop-down of fixed-height rows. A caller runs
 * InitTable, fills Table(), widens the columns with FitColumnWidth, calls ResetItems and then
 * ShowDropDown. The list font should be set before the widths are measured. The popup reads the
 * count, selection, widths and cells from this object and reports a choice through ChooseRow. That
 * closes the list, which tells the parent, and OnSelChange then hands the row to the owner.
 */
#include "objects/ColumnComboBox.h"

#include "objects/ColumnComboBoxPopup.h"
#include "objects/api/IComboObject.h"
#include "objects/api/ITextObject.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kMinColumnWidth = 4;
constexpr int kMaxColumnWidth = 400;
constexpr int kEmptyColumnWidth = 80;
constexpr int kTextPadding = 12;
constexpr int kCellInset = 4;
// The list control's own height: the drop-down shows at most this much below the field.
constexpr int kControlHeight = 600;
constexpr int kPopupBorder = 1;

QColor SysColour(int index)
{
    const COLORREF c = plat::GetSysColor(index);
    return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

std::string Trimmed(const std::string& text)
{
    // A text of nothing but white space comes back empty, so it measures as zero wide in
    // FitColumnWidth.
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A dotted line (every second pixel) from (x0, y0) to (x1, y1), horizontal or vertical.
void DottedLine(QPainter& painter, int x0, int y0, int x1, int y1)
{
    // The end point is left out: from 0 to 5 the pixels 0, 2 and 4 are drawn.
    if (y0 == y1)
        for (int x = x0; x < x1; x += 2) painter.drawPoint(x, y0);
    else
        for (int y = y0; y < y1; y += 2) painter.drawPoint(x0, y);
}

} // namespace

CColumnComboBox::CColumnComboBox() = default;

CColumnComboBox::~CColumnComboBox()
{
    // WindowProc uses the popup and other members on WM_DESTROY, so the window has to go while
    // they still exist.
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CColumnComboBox::InitTable(LONG rows, LONG columns)
{
    // The old rows are gone even when the call then fails. The entry count is not touched here, so
    // ResetItems must follow once the rows are filled.
    m_table.RemoveAll();
    if (rows < 0 || columns < 0 || !m_table.SetColumnCount(columns)) return FALSE;
    m_widths.assign(static_cast<size_t>(columns), kMinColumnWidth);
    for (LONG row = 0; row < rows; ++row)
        if (!m_table.AddRow()) return FALSE;
    return TRUE;
}

void CColumnComboBox::FitColumnWidth(LONG column, const std::string& text)
{
    if (column < 0 || column >= static_cast<LONG>(m_widths.size())) return;
    int& width = m_widths[static_cast<size_t>(column)];
    if (width == kMaxColumnWidth) return;
    // Without a list font the application's default font is measured, so CreateListFont has to
    // come first for widths that match the drawing.
    const QFont font = m_font ? *m_font : QFont();
    const int textWidth = QFontMetrics(font).horizontalAdvance(QString::fromStdString(Trimmed(text)));
    // Widths only grow: a text 100 pixels wide gives 112, and a later one of 50 leaves it at 112.
    // InitTable sets them back to 4.
    width = std::min(std::max(width, textWidth + kTextPadding), kMaxColumnWidth);
    // Exactly 12 means that every text so far measured zero. The column then stays at 80 or more,
    // since later texts can only widen it.
    if (width == kTextPadding) width = kEmptyColumnWidth;
}

void CColumnComboBox::ResetItems()
{
    // The count is a snapshot: rows added to the table later are not listed until this runs again.
    m_itemCount = m_table.GetRowCount();
    m_curSel = -1;
    if (m_popup) m_popup->update();
}

// The range is checked against the entry count, not the table, so select a row only after
// ResetItems.
void CColumnComboBox::SetCurSel(int index) { m_curSel = index >= 0 && index < m_itemCount ? index : -1; }

void CColumnComboBox::SetItemHeight(int index, int height)
{
    if (height <= 0) return;
    if (index < 0) m_fieldHeight = height;
    else m_itemHeight = height;
}

BOOL CColumnComboBox::CreateListFont(const std::string& face, int tenthsOfPoint, bool bold, bool italic)
{
    // A size of zero or less leaves the previous font in place.
    if (tenthsOfPoint <= 0) return FALSE;
    auto font = std::make_unique<QFont>(QString::fromStdString(face));
    font->setPointSizeF(tenthsOfPoint / 10.0);
    font->setBold(bold);
    font->setItalic(italic);
    m_font = std::move(font);
    return TRUE;
}

void CColumnComboBox::DeleteListFont() { m_font.reset(); }

void CColumnComboBox::ScreenSpan(plat::HWND window, int* left, int* right)
{
    QWidget* widget = window ? plat::WidgetFromHandle(window) : nullptr;
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The right edge is exclusive, unlike QRect::right(): a 1920 pixel wide screen starting at
        // 1920 gives 1920 and 3840.
        const QRect area = screen->geometry();
        *left = area.left();
        *right = area.left() + area.width();
        return;
    }
    *left = 0;
    *right = plat::GetSystemMetrics(plat::SM_CXSCREEN);
}

void CColumnComboBox::ShowDropDown(bool show)
{
    if (!show) {
        if (m_popup && m_popup->isVisible()) m_popup->hide();
        return;
    }
    if (!GetSafeHwnd()) return;
    plat::Rect control;
    plat::GetWindowRect(GetSafeHwnd(), &control);
    const int itemHeight = std::max(1, m_itemHeight);
    const int fieldHeight = std::max(0, m_fieldHeight);
    // With a field height of 18 and rows of 24, room is 600 - 18 - 2 = 580, which holds 24 rows.
    // Five entries then give a height of 5 * 24 + 2 = 122, and an empty list still opens one row
    // high.
    const int room = std::max(itemHeight, kControlHeight - fieldHeight - 2 * kPopupBorder);
    const int visibleRows = std::clamp(m_itemCount, 1, std::max(1, room / itemHeight));
    const int width = std::max(m_droppedWidth, control.Width());
    const int height = visibleRows * itemHeight + 2 * kPopupBorder;

    // Measured from the top plus the field height, because the control's own rectangle is far
    // taller than the visible field.
    int top = control.top + fieldHeight + 3;
    if (QWidget* widget = plat::WidgetFromHandle(GetSafeHwnd()); widget && widget->screen()) {
        const QRect area = widget->screen()->geometry();
        // Not enough room below: the list opens above the field.
        if (top + height > area.bottom() + 1 && control.top - height >= area.top()) top = control.top - height;
    }
    // The popup is made at the first opening and reused, so Open has to set its range, size and
    // hot row each time.
    if (!m_popup) m_popup = std::make_unique<ColumnComboPopup>(*this);
    if (m_font) m_popup->setFont(*m_font);
    m_popup->Open(QRect(control.left, top, width, height), visibleRows);
}

bool CColumnComboBox::GetDroppedState() const { return m_popup && m_popup->isVisible(); }

plat::Rect CColumnComboBox::DroppedRect() const
{
    if (!GetDroppedState()) return {};
    const QRect area = m_popup->geometry();
    return plat::Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}

void CColumnComboBox::ChooseRow(int index)
{
    // The selection is set first because OnSelChange reads it. Hiding the popup sends CBN_CLOSEUP
    // at once, so the parent hears that before CBN_SELCHANGE.
    SetCurSel(index);
    ShowDropDown(false);
    OnSelChange();
}

void CColumnComboBox::PopupClosed()
{
    // Reached from the popup's hideEvent, whatever closed it. Nothing is sent while WM_DESTROY is
    // being handled.
    if (m_quietClose || !GetSafeHwnd()) return;
    if (plat::HWND parent = plat::GetParent(GetSafeHwnd()))
        plat::SendMessage(parent, plat::WM_COMMAND,
                          plat::MAKEWPARAM(static_cast<uint16_t>(GetDlgCtrlID()), plat::CBN_CLOSEUP),
                          reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
}

void CColumnComboBox::OnSelChange()
{
    const int row = m_curSel;
    if (row < 0 || row >= m_table.GetRowCount() || !m_owner) return;
    plat::ComPtr<IComboObject> combo;
    ComboChosenRow* chosen = nullptr;
    if (SUCCEEDED(m_owner->QueryInterface(IID_IComboObject, combo.PutVoid())) &&
        SUCCEEDED(combo->GetAutoFillTable(&chosen)) && chosen) {
        // The row belongs to the owner and is refilled in place, one entry per column in table
        // order.
        chosen->clear();
        for (int column = 0; column < m_table.GetColumnCount(); ++column)
            chosen->emplace_back(m_table.GetCell(row, column));
    }
    // With no cell in the value column the field's text stays as it was, but the parent is still
    // notified.
    if (const char* value = m_table.GetCell(row, m_valueColumn)) {
        m_valueText = value;
        plat::ComPtr<ITextObject> text;
        if (SUCCEEDED(m_owner->QueryInterface(IID_ITextObject, text.PutVoid()))) text->SetText(m_valueText.c_str());
    }
    // Sent last, so the parent's handler already finds the new text in the owner.
    plat::HWND field = plat::GetParent(GetSafeHwnd());
    plat::SendMessage(field, plat::WM_COMMAND,
                      plat::MAKEWPARAM(static_cast<uint16_t>(GetDlgCtrlID()), plat::CBN_SELCHANGE),
                      reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
}

void CColumnComboBox::DrawItem(QPainter& painter, int index, const plat::Rect& rect, bool selected) const
{
    if (index < 0 || index >= m_table.GetRowCount()) return;
    painter.save();
    const QColor text = SysColour(selected ? plat::COLOR_HIGHLIGHTTEXT : plat::COLOR_GRAYTEXT);
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                     SysColour(selected ? plat::COLOR_HIGHLIGHT : plat::COLOR_WINDOW));
    if (m_font) painter.setFont(*m_font);
    painter.setBackgroundMode(Qt::TransparentMode);
    int left = rect.left;
    for (int column = 0; column < m_table.GetColumnCount(); ++column) {
        const int width = column < static_cast<int>(m_widths.size()) ? m_widths[static_cast<size_t>(column)] : 0;
        // The inset takes 8 pixels from the width, so a column still at its initial 4, or one
        // without a width, comes out negative and its text is skipped.
        const QRect cell(left + kCellInset, rect.top + kCellInset, width - 2 * kCellInset,
                         rect.Height() - 2 * kCellInset);
        // In an unselected row the value column stands out in the normal text colour and the
        // others are grey; a selected row uses one colour throughout.
        painter.setPen(column == m_valueColumn && !selected ? SysColour(plat::COLOR_WINDOWTEXT) : text);
        if (cell.width() > 0 && cell.height() > 0)
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::fromUtf8(m_table.GetCell(index, column)));
        left += width;
    }
    painter.setPen(SysColour(plat::COLOR_BTNSHADOW));
    DottedLine(painter, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    left = rect.left;
    // Lines go between columns, not after the last. Writing the test as column + 1 avoids the
    // wrap-around of size() - 1 when there are no columns.
    for (size_t column = 0; column + 1 < m_widths.size(); ++column) {
        left += m_widths[column];
        DottedLine(painter, left, rect.top, left, rect.bottom);
    }
    painter.restore();
}

plat::LRESULT CColumnComboBox::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_DESTROY && m_popup) {
        // The field window is going: its list closes without telling it.
        m_quietClose = true;
        m_popup->hide();
        m_quietClose = false;
        // With no entries, neither GetCount nor a late SetCurSel can point at a row of the closed
        // field.
        m_itemCount = 0;
        m_curSel = -1;
    }
    return DefWindowProc(message, wParam, lParam);
}

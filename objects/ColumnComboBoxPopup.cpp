/*
 * Shows the rows of its list and turns mouse and keyboard input into a hot row, which is
 * highlighted and becomes the choice. The scroll bar's value is the first row in view and its page
 * step the number of visible rows; painting, hit testing and scrolling all rely on that. Every way
 * of closing ends in hideEvent, which informs the list.
 */
#include "objects/ColumnComboBoxPopup.h"

#include "objects/ColumnComboBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kBorder = 1;

} // namespace

ColumnComboPopup::ColumnComboPopup(CColumnComboBox& list) : QWidget(nullptr, Qt::Popup), m_list(list)
{
    // Without tracking, moves arrive only while a button is held, and the hot row would not follow
    // the pointer.
    setMouseTracking(true);
    // The click outside that closes the popup is not passed on to the window below, where it could
    // open the list again.
    setAttribute(Qt::WA_NoMouseReplay);
    m_bar = new QScrollBar(Qt::Vertical, this);
    connect(m_bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void ColumnComboPopup::Open(const QRect& screenRect, int visibleRows)
{
    const int rows = m_list.GetCount();
    // The bar gets what the rows leave over: a width of 220 with rows of 202 leaves 220 - 202 - 2
    // = 16.
    const int barWidth = screenRect.width() - RowsWidth() - 2 * kBorder;
    m_bar->setRange(0, std::max(0, rows - visibleRows));
    m_bar->setPageStep(std::max(1, visibleRows));
    m_bar->setGeometry(screenRect.width() - kBorder - barWidth, kBorder, std::max(0, barWidth),
                       screenRect.height() - 2 * kBorder);
    m_bar->setVisible(rows > visibleRows);
    m_hotRow = m_list.GetCurSel();
    // With 30 rows and 24 in view the maximum is 6, so a selected row 10 appears at the fifth
    // place instead of at the top.
    if (m_hotRow >= 0) m_bar->setValue(std::min(m_hotRow, m_bar->maximum()));
    setGeometry(screenRect);
    show();
}

int ColumnComboPopup::RowsWidth() const
{
    int width = 0;
    for (int w : m_list.ColumnWidths()) width += w;
    return width;
}

int ColumnComboPopup::RowAt(const QPoint& point) const
{
    const int height = std::max(1, m_list.GetItemHeight(0));
    if (point.y() < kBorder || point.x() < kBorder) return -1;
    // With the bar at 6 and rows of 24, y = 50 gives 6 + 49 / 24 = row 8.
    const int row = m_bar->value() + (point.y() - kBorder) / height;
    return row < m_list.GetCount() ? row : -1;
}

void ColumnComboPopup::SetHotRow(int row)
{
    if (row == m_hotRow) return;
    m_hotRow = row;
    if (row >= 0) {
        // Scrolls just far enough: with 24 rows in view from row 0, moving to row 24 sets the bar
        // to 1.
        const int visible = std::max(1, m_bar->pageStep());
        if (row < m_bar->value()) m_bar->setValue(row);
        else if (row >= m_bar->value() + visible) m_bar->setValue(row - visible + 1);
    }
    update();
}

void ColumnComboPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int height = std::max(1, m_list.GetItemHeight(0));
    const int right = m_bar->isVisible() ? m_bar->x() : width() - kBorder;
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int row = m_bar->value(), top = kBorder; row < m_list.GetCount() && top < this->height() - kBorder;
         ++row, top += height)
        m_list.DrawItem(painter, row, plat::Rect(kBorder, top, right, top + height), row == m_hotRow);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, hence the
    // -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColumnComboPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int row = RowAt(event->position().toPoint());
    if (row >= 0) SetHotRow(row);
}

void ColumnComboPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const int row = RowAt(event->position().toPoint());
    if (row >= 0) m_list.ChooseRow(row);
}

void ColumnComboPopup::keyPressEvent(QKeyEvent* event)
{
    const int count = m_list.GetCount();
    switch (event->key()) {
    case Qt::Key_Down: SetHotRow(std::min(count - 1, m_hotRow + 1)); break;
    // With no hot row, Up goes to row 0; in an empty list it stays at -1.
    case Qt::Key_Up: SetHotRow(std::max(count > 0 ? 0 : -1, m_hotRow - 1)); break;
    case Qt::Key_Home: SetHotRow(count > 0 ? 0 : -1); break;
    case Qt::Key_End: SetHotRow(count - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_hotRow >= 0) m_list.ChooseRow(m_hotRow);
        else hide();
        break;
    case Qt::Key_Escape:
    case Qt::Key_F4: hide(); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void ColumnComboPopup::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch is 120 units, which moves 3 rows; turning the wheel away gives a
    // positive delta and scrolls up.
    m_bar->setValue(m_bar->value() - event->angleDelta().y() / 40);
}

void ColumnComboPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_list.PopupClosed();
}

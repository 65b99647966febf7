/*
 * Paints by calling back into the owning window, and accepts mouse and key events so that Qt does
 * not offer them to the parent widget.
 */
#include "platform/ui/WindowWidget.h"

#include "platform/ui/Window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace plat {

WindowWidget::WindowWidget(Window* owner, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_owner(owner)
{
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    if (!m_owner) return;
    QPainter painter(this);
    const QRect area = event->rect();
    // Rect's right and bottom lie one past the last pixel, whereas QRect::right() is the last
    // pixel itself.
    m_owner->OnPaint(painter, Rect(area.x(), area.y(), area.x() + area.width(), area.y() + area.height()));
}

void WindowWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void WindowWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void WindowWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void WindowWidget::keyPressEvent(QKeyEvent* event) { event->accept(); }
void WindowWidget::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

} // namespace plat

/*
 * Draws a push button from a two-picture strip and turns mouse clicks into command messages for
 * its parent. A button-down sets the pressed state, and the button-up that follows clears it and
 * posts the click. Painting reads that state and the widget's enabled state to choose the picture,
 * its offset and the frame.
 */
#include "designer/pages/CPictureButton.h"

#include "designer/pages/DesignerServices.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>
#include <QWidget>

bool CPictureButton::CreateButton(QWidget* parent, int id)
{
    if (!Create("", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP, plat::Rect(0, 0, 24, 22),
                plat::HandleFromWidget(parent), id))
        return false;
    GetWidget()->setObjectName(QString::number(id));
    GetWidget()->setMinimumSize(24, 22);
    return true;
}

plat::LRESULT CPictureButton::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_LBUTTONDOWN:
        m_pressed = true;
        Invalidate();
        return 0;
    case plat::WM_LBUTTONUP:
        // A release with no press before it on this button is not a click.
        if (!m_pressed) break;
        // The state is cleared before the click goes out, and posting lets the owner's handler run
        // after this one has returned.
        m_pressed = false;
        Invalidate();
        // The owner hears the click as from any push button (BN_CLICKED is 0).
        plat::PostMessage(plat::GetParent(GetSafeHwnd()), plat::WM_COMMAND, plat::MAKEWPARAM(GetDlgCtrlID(), 0),
                          plat::HandleToParam(GetSafeHwnd()));
        return 0;
    default: break;
    }
    return plat::Window::WindowProc(message, wParam, lParam);
}

void CPictureButton::OnPaint(QPainter& painter, const plat::Rect&)
{
    QWidget* widget = GetWidget();
    const QPalette palette = widget->palette();
    const QRect client = widget->rect();
    painter.fillRect(client, palette.color(QPalette::Button));
    const QPixmap strip = DesignerBitmap(m_bitmapId);
    if (strip.isNull()) return;
    const bool enabled = widget->isEnabled();
    // A 16 by 16 picture in a 24 by 22 button lands at (4, 3), and at (5, 4) while pressed.
    QPoint corner(client.left() + (client.width() - m_pictureWidth) / 2,
                  client.top() + (client.height() - m_pictureHeight) / 2);
    if (m_pressed && enabled) corner += QPoint(1, 1);
    painter.drawPixmap(corner, strip, QRect(enabled ? 0 : m_pictureWidth, 0, m_pictureWidth, m_pictureHeight));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, so the shrink
    // keeps the pressed outline inside the widget.
    const QRect r = client.adjusted(0, 0, -1, -1);
    if (m_pressed && enabled) {
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawRect(r);
        return;
    }
    // The bottom and right lines are drawn last, so the corners they share with the top and left
    // lines take the darker colour.
    const auto frame = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    frame(r, palette.color(QPalette::Light), palette.color(QPalette::Shadow));
    frame(r.adjusted(1, 1, -1, -1), palette.color(QPalette::Midlight), palette.color(QPalette::Dark));
}

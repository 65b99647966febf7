#include "controls/print/MagnifierCursors.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace pressbox {

plat::HCURSOR LoadMagnifierCursor(int id)
{
    if (id != IDC_MAGNIFY_IN && id != IDC_MAGNIFY_OUT) return nullptr;
    // A lens with a plus or a minus and a short handle; the hot spot is the lens centre.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(8, 12), QPointF(16, 12));
    if (id == IDC_MAGNIFY_IN) painter.drawLine(QPointF(12, 8), QPointF(12, 16));
    painter.end();
    return plat::CreateCursorFrom(QCursor(picture, 12, 12));
}

} // namespace pressbox

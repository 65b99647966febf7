/*
 * Paints the handle cursor in code on first request, then hands out the same handle each time.
 */
#include "addins/oddments/lines/LineHandleCursor.h"

#include <QBitmap>
#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace {

// A cross whose arms stop short of a small open square round the hot spot.
QCursor MakeLineHandleCursor()
{
    constexpr int kSize = 32;
    constexpr int kCentre = 15;
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The wide white strokes go first and the thin black ones over the same lines, leaving a white
    // edge that keeps the arms visible on dark ground.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(kCentre, 2, kCentre, kCentre - 4);
    painter.drawLine(kCentre, kCentre + 4, kCentre, kSize - 3);
    painter.drawLine(2, kCentre, kCentre - 4, kCentre);
    painter.drawLine(kCentre + 4, kCentre, kSize - 3, kCentre);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(kCentre, 2, kCentre, kCentre - 4);
    painter.drawLine(kCentre, kCentre + 4, kCentre, kSize - 3);
    painter.drawLine(2, kCentre, kCentre - 4, kCentre);
    painter.drawLine(kCentre + 4, kCentre, kSize - 3, kCentre);
    painter.drawRect(kCentre - 2, kCentre - 2, 4, 4);
    // Painting has to end before the pixmap is handed to the cursor.
    painter.end();
    return QCursor(picture, kCentre, kCentre);
}

} // namespace

plat::HCURSOR LineHandleCursor()
{
    // The static is initialised once, so a null result would be kept too, with no second try.
    static const plat::HCURSOR cursor = plat::CreateCursorFrom(MakeLineHandleCursor());
    return cursor;
}

BOOL ShowLineHandleCursor()
{
    const plat::HCURSOR cursor = LineHandleCursor();
    if (!cursor) return FALSE;
    plat::SetCursor(cursor);
    return TRUE;
}

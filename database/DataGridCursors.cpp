#include "database/DataGridCursors.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace ledgerly {

namespace {

// Draws a black shape with a white outline on a transparent 32 by 32 picture.
QPixmap GridCursorPicture(const QPolygon& shape)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(shape);
    return picture;
}

// A double arrow across a bar, pointing up and down around (8, 9).
QPolygon VerticalSplitShape()
{
    return QPolygon({{8, 0},
                     {13, 5},
                     {10, 5},
                     {10, 8},
                     {16, 8},
                     {16, 10},
                     {10, 10},
                     {10, 13},
                     {13, 13},
                     {8, 18},
                     {3, 13},
                     {6, 13},
                     {6, 10},
                     {0, 10},
                     {0, 8},
                     {6, 8},
                     {6, 5},
                     {3, 5}});
}

// A thick arrow pointing right with its tip at (15, 14).
QPolygon ThickRightShape() { return QPolygon({{2, 11}, {9, 11}, {9, 6}, {15, 14}, {9, 22}, {9, 17}, {2, 17}}); }

plat::HCURSOR MakeGridCursor(const QPolygon& shape, int hotX, int hotY)
{
    return plat::CreateCursorFrom(QCursor(GridCursorPicture(shape), hotX, hotY));
}

// The shape turned a quarter about the diagonal (x and y swapped).
QPolygon Transposed(const QPolygon& shape)
{
    QPolygon out;
    for (const QPoint& p : shape) out << QPoint(p.y(), p.x());
    return out;
}

} // namespace

plat::HCURSOR DataGridCursor(int id)
{
    switch (id) {
    case kCursorRowBorder: {
        static const plat::HCURSOR cursor = MakeGridCursor(VerticalSplitShape(), 8, 9);
        return cursor;
    }
    case kCursorColumnBorder: {
        static const plat::HCURSOR cursor = MakeGridCursor(Transposed(VerticalSplitShape()).translated(-1, -1), 8, 8);
        return cursor;
    }
    case kCursorRowHeader: {
        static const plat::HCURSOR cursor = MakeGridCursor(ThickRightShape(), 15, 14);
        return cursor;
    }
    case kCursorColumnHeader: {
        static const plat::HCURSOR cursor = MakeGridCursor(Transposed(ThickRightShape()), 14, 15);
        return cursor;
    }
    default: return nullptr;
    }
}

} // namespace ledgerly

#include "controls/filler/NavGlyphs.h"

#include "controls/filler/SysColour.h"
#include "platform/ui/SystemInfo.h"

#include <QPainter>
#include <QPolygon>

namespace filler {
namespace {

// A triangle pointing left or right with its tip at x, in a 10 x 10 cell at left.
QPolygon Triangle(int left, int tipX, bool pointsLeft)
{
    const int baseX = pointsLeft ? tipX + 4 : tipX - 4;
    return QPolygon({QPoint(left + tipX, 5), QPoint(left + baseX, 1), QPoint(left + baseX, 9)});
}

void DrawGlyphs(QPainter& painter, int top, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.save();
    painter.translate(0, top);
    painter.fillRect(1, 1, 2, 8, ink); // first: bar and left triangle
    painter.drawPolygon(Triangle(0, 3, true));
    painter.drawPolygon(Triangle(10, 3, true));  // previous
    painter.drawPolygon(Triangle(20, 7, false)); // next
    painter.drawPolygon(Triangle(30, 6, false)); // last: right triangle and bar
    painter.fillRect(37, 1, 2, 8, ink);
    painter.drawPolygon(QPolygon({QPoint(41, 3), QPoint(49, 3), QPoint(45, 7)})); // page menu
    painter.restore();
}

} // namespace

const QImage& NavGlyphs()
{
    static const QImage glyphs = [] {
        QImage image(50, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        DrawGlyphs(painter, 0, SysColour(plat::COLOR_3DDKSHADOW));
        // Disabled: engraved, a highlight copy one pixel down and right under the shadow.
        painter.translate(1, 1);
        DrawGlyphs(painter, 10, SysColour(plat::COLOR_BTNHIGHLIGHT));
        painter.translate(-1, -1);
        DrawGlyphs(painter, 10, SysColour(plat::COLOR_BTNSHADOW));
        return image;
    }();
    return glyphs;
}

} // namespace filler

/*
 * Computes the geometry of the small arrow pictures, draws the heads, and uses both to paint the
 * arrow type list. The metrics and the head routine are free functions because the direction list
 * draws with them too.
 */
#include "addins/oddments/pages/CArrowTypeCombo.h"

#include <QComboBox>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

ArrowPictureMetrics ArrowPictureMetricsOf(const QRect& item)
{
    // For an item of 100 by 15 at the origin the area is 94 wide from x 2, the head is 12 long,
    // half is 7, the half height 4 and the middle line y 7. An item 8 high has half 4 and so a
    // half height of 3, which keeps the head inside the item; a narrow item limits the head to
    // half its width.
    ArrowPictureMetrics m;
    m.area = item.adjusted(2, 0, -4, 0);
    m.headLength = std::min(12, m.area.width() / 2);
    const int half = m.area.height() / 2;
    m.halfHeight = half < 5 ? half - 1 : 4;
    m.middle = m.area.top() + half;
    return m;
}

void DrawArrowPictureHead(QPainter& painter, const ArrowPictureMetrics& m, int tipX, bool mirrored,
                          ArrowPictureHead head)
{
    // The base lies inward from the tip: to the right of a left-hand tip, to the left of a
    // mirrored one.
    const int baseX = mirrored ? tipX - m.headLength : tipX + m.headLength;
    const QPoint upper(baseX, m.middle - m.halfHeight);
    const QPoint tip(tipX, m.middle);
    const QPoint lower(baseX, m.middle + m.halfHeight);
    if (head == ArrowPictureHead::Strokes) {
        painter.drawPolyline(QPolygon({upper, tip, lower}));
        return;
    }
    // The brush change is undone afterwards, so that the caller's later drawing with this painter
    // is unaffected.
    painter.save();
    painter.setBrush(head == ArrowPictureHead::Filled ? QBrush(painter.pen().color()) : QBrush(Qt::NoBrush));
    painter.drawPolygon(QPolygon({upper, tip, lower}));
    painter.restore();
}

void CArrowTypeCombo::FillWhenEmpty()
{
    QComboBox* combo = Combo();
    if (!combo || combo->count() > 0) return;
    combo->addItems({QStringLiteral("solid"), QStringLiteral("hollow"), QStringLiteral("line")});
}

void CArrowTypeCombo::DrawContent(QPainter& painter, const QRect& rect, int index, ItemState)
{
    // An index outside the three items, such as -1 for no selection, draws nothing and never
    // reaches the table below.
    if (index < 0 || index > 2) return;
    const ArrowPictureMetrics m = ArrowPictureMetricsOf(rect);
    const ArrowPictureHead heads[3] = {ArrowPictureHead::Filled, ArrowPictureHead::Outlined, ArrowPictureHead::Strokes};
    DrawArrowPictureHead(painter, m, m.area.left(), false, heads[index]);
    // Solid and hollow heads carry the line from their base, the open head from its tip.
    const int lineStart = index == 2 ? m.area.left() : m.area.left() + m.headLength;
    painter.drawLine(lineStart, m.middle, m.area.right(), m.middle);
}

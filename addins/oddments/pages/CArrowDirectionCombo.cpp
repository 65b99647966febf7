/*
 * Fills and paints the three-item list of arrow directions, using the metrics and head routine of
 * the arrow type list so that both lists draw matching pictures.
 */
#include "addins/oddments/pages/CArrowDirectionCombo.h"

#include "addins/oddments/pages/CArrowTypeCombo.h"

#include <QComboBox>
#include <QPainter>

void CArrowDirectionCombo::FillWhenEmpty()
{
    QComboBox* combo = Combo();
    if (!combo || combo->count() > 0) return;
    combo->addItems({QStringLiteral("both points"), QStringLiteral("begin point"), QStringLiteral("end point")});
}

void CArrowDirectionCombo::DrawContent(QPainter& painter, const QRect& rect, int index, ItemState)
{
    if (index < 0 || index > 2) return;
    const ArrowPictureMetrics m = ArrowPictureMetricsOf(rect);
    painter.drawLine(m.area.left(), m.middle, m.area.right(), m.middle);
    // Item 0 passes both tests and gets two heads, item 1 only the left head, item 2 only the
    // mirrored right one.
    if (index == 0 || index == 1) DrawArrowPictureHead(painter, m, m.area.left(), false, ArrowPictureHead::Filled);
    if (index == 0 || index == 2) DrawArrowPictureHead(painter, m, m.area.right(), true, ArrowPictureHead::Filled);
}

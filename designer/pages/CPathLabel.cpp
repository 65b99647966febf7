/*
 * Paints a path on one line, shortened in the middle to fit, with the full path as its tooltip,
 * and runs a callback on a click.
 */
#include "designer/pages/CPathLabel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CPathLabel::CPathLabel(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

void CPathLabel::SetPath(const QString& path)
{
    m_path = path;
    setToolTip(path);
    update();
}

// Worked out afresh on each call, so the text follows the width without stored state.
QString CPathLabel::ShownText() const { return fontMetrics().elidedText(m_path, Qt::ElideMiddle, width()); }

QSize CPathLabel::sizeHint() const { return {240, fontMetrics().height() + 6}; }

void CPathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().buttonText().color());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ShownText());
}

void CPathLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press released outside the label does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick) m_onClick();
}

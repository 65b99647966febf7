/*
 * Steps the number in a buddy edit with two arrow buttons. Each click goes through Step, which
 * reads the edit, keeps the result in range, asks m_onDelta, writes the edit and then calls
 * m_onChanged.
 */
#include "designer/pages/CSpinButton.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CSpinButton::CSpinButton(QWidget* parent, int id) : QWidget(parent)
{
    setObjectName(QString::number(id));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, {Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        // The arrows take no focus, so it stays in the edit while the user clicks.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, this, [this, d = delta] { Step(d); });
    }
}

void CSpinButton::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // The buddy's text is not rewritten here, only by SetPos.
    m_position = std::clamp(m_position, lower, upper);
}

void CSpinButton::SetPos(int position)
{
    m_position = std::clamp(position, m_lower, m_upper);
    if (m_buddy) m_buddy->setText(QString::number(m_position));
}

int CSpinButton::GetPos() const
{
    bool ok = false;
    const int shown = m_buddy ? m_buddy->text().trimmed().toInt(&ok) : 0;
    // With a range of 1 to 1000, a typed 5000 reads as 1000, and an empty edit gives the last
    // position.
    return ok ? std::clamp(shown, m_lower, m_upper) : m_position;
}

void CSpinButton::Step(int delta)
{
    const int old = GetPos();
    const int next = std::clamp(old + delta, m_lower, m_upper);
    // At the end of the range neither callback runs.
    if (next == old) return;
    if (m_onDelta && !m_onDelta(old, delta)) return;
    SetPos(next);
    if (m_onChanged) m_onChanged(m_position);
}

/*
 * Builds a month grid and a today link under one frame widget and turns a picked day into a call
 * on the owning window. Create comes first; before it and after Destroy, the size and date calls
 * do nothing or give empty results. Clicks, Enter and the link meet in Choose, which passes the
 * date on as value text, while Escape takes its own path through an event filter.
 */
#include "addins/oddments/pages/CDateCalendar.h"

#include "addins/oddments/date/DateValue.h"
#include "addins/oddments/pages/CDateFillWnd.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/DatePicture.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Escape in the month grid closes the drop-down. The grid takes every key it is given, so
// the key is caught before it gets there.
class EscapeCloses : public QObject {
public:
    EscapeCloses(QObject* parent, CDateFillWnd** owner) : QObject(parent), m_owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !*m_owner)
            return QObject::eventFilter(watched, event);
        (*m_owner)->CloseDropDown();
        return true;
    }

private:
    // Points at the calendar's owner field, not at the owner: the filter is made before SetOwner
    // is called and must see later changes, including a reset to null.
    CDateFillWnd** m_owner;
};

} // namespace

bool CDateCalendar::Create(QWidget* parent)
{
    if (!parent) return false;
    m_frame = new QWidget(parent);
    m_frame->setObjectName(ControlName(kControlId));
    auto* layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_calendar = new QCalendarWidget(m_frame);
    m_calendar->setLocale(plat::SystemQLocale());
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QString today = plat::SystemQLocale().toString(GetToday(), QLocale::ShortFormat);
    m_today = new QPushButton(QStringLiteral("Today: %1").arg(today), m_frame);
    m_today->setFlat(true);
    m_today->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_calendar);
    layout->addWidget(m_today);
    // With m_frame as context, the connections end when the frame is deleted.
    QObject::connect(m_calendar, &QCalendarWidget::clicked, m_frame, [this](QDate date) { Choose(date); });
    // Enter (and a double click) takes the selection.
    QObject::connect(m_calendar, &QCalendarWidget::activated, m_frame, [this](QDate date) { Choose(date); });
    QObject::connect(m_today, &QPushButton::clicked, m_frame, [this] { Choose(GetToday()); });
    if (QAbstractItemView* grid = m_calendar->findChild<QAbstractItemView*>())
        grid->installEventFilter(new EscapeCloses(m_frame, &m_owner));
    return true;
}

// Deleting the frame takes the grid, the link and the key filter with it, as they are its
// children.
void CDateCalendar::Destroy()
{
    delete m_frame;
    m_frame = nullptr;
    m_calendar = nullptr;
    m_today = nullptr;
}

QSize CDateCalendar::MinimumSize() const { return m_frame ? m_frame->sizeHint() : QSize(); }

void CDateCalendar::SetCurSel(const QDate& date)
{
    if (!m_calendar) return;
    m_calendar->setSelectedDate(date);
    // The grid may still show a month the user paged to earlier.
    m_calendar->setCurrentPage(date.year(), date.month());
}

QDate CDateCalendar::GetCurSel() const { return m_calendar ? m_calendar->selectedDate() : QDate(); }

// Without an owner, or with an invalid date, the pick is dropped.
void CDateCalendar::Choose(const QDate& date)
{
    if (m_owner && date.isValid()) m_owner->ApplyDate(DateValueText({date.year(), date.month(), date.day()}));
}

#pragma once
// The month calendar of the date drop-down: a calendar grid with a link to today below it.
// Clicking a day (also one of the neighbouring months shown in the grid), the today link,
// or pressing Enter hands the date to the owning fill-in window; Escape closes the drop-down
// without a date; the title buttons only change the month shown.

#include <QDate>

class QCalendarWidget;
class QPushButton;
class QSize;
class QWidget;
class CDateFillWnd;

class CDateCalendar {
public:
    static constexpr int kControlId = 1000;

    // Makes the control inside parent; false when it cannot be made.
    bool Create(QWidget* parent);
    void Destroy();
    QWidget* Widget() const { return m_frame; }
    QCalendarWidget* Calendar() const { return m_calendar; }
    QPushButton* TodayLink() const { return m_today; }

    void SetOwner(CDateFillWnd* owner) { m_owner = owner; }
    // The smallest size that shows the whole month and the today link.
    QSize MinimumSize() const;
    void SetCurSel(const QDate& date);
    QDate GetCurSel() const;
    static QDate GetToday() { return QDate::currentDate(); }

private:
    void Choose(const QDate& date);

    QWidget* m_frame = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QPushButton* m_today = nullptr;
    CDateFillWnd* m_owner = nullptr;
};

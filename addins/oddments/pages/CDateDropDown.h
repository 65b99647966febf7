#pragma once
// The popup under (or over) a date fill-in window that holds its calendar. Owned by the
// document's frame window; it hides itself whenever it loses activation, is closed or is
// pressed outside, and exists as long as its fill-in window.

#include "addins/oddments/pages/CDateCalendar.h"
#include "platform/ui/Window.h"

class CDateFillWnd;

class CDateDropDown : public plat::Window {
public:
    ~CDateDropDown() override;

    CDateCalendar& Calendar() { return m_calendar; }
    void SetOwner(CDateFillWnd* owner)
    {
        m_owner = owner;
        m_calendar.SetOwner(owner);
    }
    bool IsShown() const;
    void Hide();

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void LayOutCalendar();

    CDateCalendar m_calendar;
    CDateFillWnd* m_owner = nullptr;
};

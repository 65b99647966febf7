#pragma once
// The control's window: a child window whose messages and painting go to the control. It
// takes no input while a modal run of its container's window lasts.

#include "platform/ui/Handles.h"
#include "platform/ui/Window.h"

class CPressboxCtrl;

class PressboxWindow : public plat::Window {
public:
    explicit PressboxWindow(CPressboxCtrl& owner) : m_owner(owner) { DisableDuringModalState(); }

    plat::HWND GetScrollBarCtrl(int bar) const override;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    CPressboxCtrl& m_owner;
};

#pragma once
// The control's window: a child window whose messages and painting go to the control.

#include "platform/ui/Window.h"

class CVlxFillerCtrl;

class FillerWindow : public plat::Window {
public:
    explicit FillerWindow(CVlxFillerCtrl& owner) : m_owner(owner) {}

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    CVlxFillerCtrl& m_owner;
};

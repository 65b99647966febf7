#pragma once
// The small button that goes with a grid list: a press hides its companion window when
// the companion has the keyboard focus and shows it otherwise.

#include "platform/ui/Window.h"

class CGridToggleWnd : public plat::Window {
public:
    // Not owned; null leaves presses to the standard handling.
    plat::Window* m_companion = nullptr;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};

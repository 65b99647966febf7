#pragma once
// A navigation button of the repeated pages (kFirstPageCommand first, then previous, next,
// last and kPageMenuCommand the page menu): an 18 x 18 owner-drawn button with a 10 x 10 glyph, sending WM_COMMAND
// with its id to the control when clicked.

#include "controls/filler/FillerCommandIds.h"
#include "platform/ui/Window.h"

class CNavButton : public plat::Window {
public:
    static constexpr int kFirstId = filler::kFirstPageCommand;
    static constexpr int kSize = 18;

    // Drawn pressed while the page menu is open.
    void SetPressedLook(bool pressed);
    // Pressed: the mouse went down on the button and is over it now.
    bool IsPressed() const { return m_pressed; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void SetPressed(bool pressed);

    bool m_tracking = false; // the left button went down here and is still held
    bool m_pressed = false;
    bool m_pressedLook = false;
};

#pragma once
// Makes a frame's widget a window that the libraries reach by handle: the private messages
// sent or posted to it, WM_COMMAND (a context menu's choice), WM_CLOSE (closing the widget)
// and WM_SETMESSAGESTRING (a field's status-bar prompt) go to the frame's handler;
// everything else takes its usual way.

#include "platform/ui/Window.h"

#include <functional>
#include <optional>

class FrameMessageWindow : public plat::Window {
public:
    // The handler's answer, or nullopt for a message it leaves alone.
    using Handler = std::function<std::optional<plat::LRESULT>(UINT message, plat::WPARAM, plat::LPARAM)>;

    explicit FrameMessageWindow(Handler handler) : m_handler(std::move(handler)) {}

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if ((message >= plat::WM_USER || message == plat::WM_CLOSE || message == plat::WM_COMMAND ||
             message == plat::WM_COMMANDHELP || message == plat::WM_ACTIVATE || message == plat::WM_QUERYNEWPALETTE ||
             message == plat::WM_SETMESSAGESTRING) &&
            m_handler) {
            if (const auto result = m_handler(message, wParam, lParam)) return *result;
        }
        return DefWindowProc(message, wParam, lParam);
    }

private:
    Handler m_handler;
};

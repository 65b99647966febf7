/*
 * Wraps the window handle, message number and both parameters in a Qt event with its own type
 * number, by which a receiver can recognise it.
 */
#pragma once
// A posted message on its way through the event queue to its window.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <QEvent>

namespace plat {

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(Type()), m_hwnd(hwnd), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }
    static QEvent::Type Type()
    {
        // The static registers once; registerEventType would return a different number on each
        // call.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    HWND hwnd() const { return m_hwnd; }
    UINT message() const { return m_message; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }

private:
    HWND m_hwnd;
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

} // namespace plat

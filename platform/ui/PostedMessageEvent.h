#pragma once
// A posted message on its way through the event queue to its window.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <QEvent>

namespace plat {

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(Type()), hwnd_(hwnd), message_(message), wParam_(wParam), lParam_(lParam)
    {
    }
    static QEvent::Type Type()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    HWND hwnd() const { return hwnd_; }
    UINT message() const { return message_; }
    WPARAM wParam() const { return wParam_; }
    LPARAM lParam() const { return lParam_; }

private:
    HWND hwnd_;
    UINT message_;
    WPARAM wParam_;
    LPARAM lParam_;
};

} // namespace plat

#pragma once
// Turns the Qt events of a window's widget into the window's messages: mouse, wheel,
// keys, size, move, show, activation and close. Input reaches the widget itself only when
// the handler let it through DefWindowProc.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace plat {

class Window;

class WindowEvents : public QObject {
public:
    WindowEvents(Window* window, QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sends the message; true when the handler passed it on to the widget.
    bool Deliver(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnMouse(QObject* watched, QMouseEvent* event);
    bool OnKey(QKeyEvent* event, bool release);

    Window* m_window;
    QPointer<QWidget> m_widget;
};

} // namespace plat

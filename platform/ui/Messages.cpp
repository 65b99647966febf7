#include "platform/ui/Messages.h"

#include "platform/ui/HandleTable.h"
#include "platform/ui/PostedMessageEvent.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QWidget>

namespace plat {

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HandleTable& table = HandleTable::Instance();
    if (Window* window = table.WindowOf(hwnd)) return window->Dispatch(message, wParam, lParam);
    // A bare widget has no handler; closing it is all it understands.
    if (message == WM_CLOSE) {
        if (QWidget* widget = table.WidgetOf(hwnd)) widget->close();
    }
    return 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HandleTable& table = HandleTable::Instance();
    if (!table.IsValid(hwnd) || hwnd == HandleTable::Desktop()) return 0;
    QCoreApplication::postEvent(&table, new PostedMessageEvent(hwnd, message, wParam, lParam));
    return 1;
}

BOOL IsWindow(HWND hwnd)
{
    return hwnd != nullptr && HandleTable::Instance().IsValid(hwnd);
}

BOOL PumpWaitingMessages()
{
    if (QCoreApplication::closingDown()) return 0;
    QCoreApplication::processEvents();
    return QCoreApplication::closingDown() ? 0 : 1;
}

} // namespace plat

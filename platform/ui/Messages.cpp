/*
 * Delivers messages to windows by handle. SendMessage calls the window object directly and returns
 * its result, while PostMessage queues an event on the handle table, which sends it later if the
 * handle still exists.
 */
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

// Acts like one SendMessage per value but keeps the window between them, looking it up again only
// when the table has changed, since a handler may end the window halfway through the run.
void SendMessageEach(HWND hwnd, UINT message, std::span<const LONG> wParams, LPARAM lParam)
{
    HandleTable& table = HandleTable::Instance();
    // Read before the window, so a change between the two reads shows up at the first comparison.
    uint64_t seen = table.Changes();
    Window* window = table.WindowOf(hwnd);
    for (LONG value : wParams) {
        const auto wParam = static_cast<WPARAM>(value);
        if (const uint64_t now = table.Changes(); now != seen) {
            seen = now;
            window = table.WindowOf(hwnd);
        }
        if (window) window->Dispatch(message, wParam, lParam);
        else SendMessage(hwnd, message, wParam, lParam);
    }
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HandleTable& table = HandleTable::Instance();
    // The desktop passes IsValid but has no window to receive a message, so it is refused
    // separately.
    if (!table.IsValid(hwnd) || hwnd == HandleTable::Desktop()) return 0;
    QCoreApplication::postEvent(&table, new PostedMessageEvent(hwnd, message, wParam, lParam));
    return 1;
}

BOOL IsWindow(HWND hwnd) { return hwnd != nullptr && HandleTable::Instance().IsValid(hwnd); }

BOOL PumpWaitingMessages()
{
    if (QCoreApplication::closingDown()) return 0;
    QCoreApplication::processEvents();
    // Asked again because the events just handled may have begun the shutdown.
    return QCoreApplication::closingDown() ? 0 : 1;
}

} // namespace plat

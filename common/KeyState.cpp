#include "common/KeyState.h"

#include "platform/core/Locale.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/WindowApi.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

BOOL IsKeyDown(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255) return 0;
    // The one key's word, not the whole keyboard's table: commands ask on every step. Its
    // high bit is the down bit; the low bit is only the toggle.
    return plat::GetKeyState(virtualKey) < 0 ? 1 : 0;
}

void SetImeOpen(plat::HWND window, BOOL open)
{
    if ((plat::SystemLocale() & 0xFFFF) != plat::LOCALE_JA_JP) return;
    QWidget* widget = plat::WidgetFromHandle(window);
    if (!widget) return;
    // A closed input method means direct input: the window takes keys as they are typed.
    widget->setAttribute(Qt::WA_InputMethodEnabled, open != 0);
    if (!widget->hasFocus()) return;
    QInputMethod* inputMethod = QGuiApplication::inputMethod();
    inputMethod->update(Qt::ImEnabled);
    if (open) {
        inputMethod->show();
    } else {
        inputMethod->reset();
        inputMethod->hide();
    }
}

/*
 * Feeds synthetic Qt key events to a widget and checks the key state read back, then checks that
 * an input method request reaches a widget only under the Japanese locale. Both tests undo the
 * state they set: Caps Lock is tapped twice and a guard drops the locale override.
 */
#include "common/KeyState.h"

#include "platform/core/Locale.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// sendEvent delivers before it returns, so the key state can be checked on the next line and the
// event can live on the stack.
void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers, QString());
    QApplication::sendEvent(widget, &event);
}

// Clears the override when the test's scope ends, so later tests do not run under the Japanese
// locale.
struct LocaleGuard {
    ~LocaleGuard() { plat::SetLocaleOverride(std::nullopt); }
};

} // namespace

TEST(KeyState, IsKeyDownFollowsPressAndReleaseButNotTheToggle)
{
    QWidget widget;
    SendKey(&widget, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(IsKeyDown(plat::VK_CONTROL));
    SendKey(&widget, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(IsKeyDown(plat::VK_CONTROL));

    // Caps Lock left on after its release is toggled, not down.
    SendKey(&widget, QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    SendKey(&widget, QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    EXPECT_FALSE(IsKeyDown(plat::VK_CAPITAL));
    SendKey(&widget, QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    SendKey(&widget, QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);

    // Codes just outside 0 to 255 must read as not down.
    EXPECT_FALSE(IsKeyDown(-1));
    EXPECT_FALSE(IsKeyDown(256));
}

TEST(KeyState, InputMethodOpensAndClosesOnlyUnderTheJapaneseLocale)
{
    LocaleGuard guard;
    QWidget widget;
    widget.setAttribute(Qt::WA_InputMethodEnabled, true);
    const plat::HWND hwnd = plat::HandleFromWidget(&widget);

    // Under another locale the close request must leave the attribute on.
    plat::SetLocaleOverride(1033);
    SetImeOpen(hwnd, FALSE);
    EXPECT_TRUE(widget.testAttribute(Qt::WA_InputMethodEnabled));

    plat::SetLocaleOverride(plat::LOCALE_JA_JP);
    SetImeOpen(hwnd, FALSE);
    EXPECT_FALSE(widget.testAttribute(Qt::WA_InputMethodEnabled));
    SetImeOpen(hwnd, TRUE);
    EXPECT_TRUE(widget.testAttribute(Qt::WA_InputMethodEnabled));
    // A stale handle is ignored.
    SetImeOpen(reinterpret_cast<plat::HWND>(0xDEAD0), FALSE);
}

/*
 * Answers key-state queries from what KeyboardTracker has gathered and packs the down and toggled
 * flags into words or bytes. Only GetAsyncKeyState also asks Qt for the present state.
 */
#include "platform/ui/KeyState.h"

#include "platform/ui/KeyboardTracker.h"

#include <QGuiApplication>

namespace plat {
namespace {

// Bit 15 is the sign bit of the result, so a key that is down gives a negative number: down and
// toggled is 0x8001, or -32767.
int16_t StateWord(bool down, bool toggled) { return static_cast<int16_t>((down ? 0x8000 : 0) | (toggled ? 1 : 0)); }

// What the system reports now for the modifier keys and mouse buttons.
bool SystemReportsDown(int virtualKey)
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (virtualKey) {
    case VK_SHIFT: return modifiers.testFlag(Qt::ShiftModifier);
    case VK_CONTROL: return modifiers.testFlag(Qt::ControlModifier);
    case VK_MENU: return modifiers.testFlag(Qt::AltModifier);
    case VK_LBUTTON: return buttons.testFlag(Qt::LeftButton);
    case VK_RBUTTON: return buttons.testFlag(Qt::RightButton);
    case VK_MBUTTON: return buttons.testFlag(Qt::MiddleButton);
    // For other keys, GetAsyncKeyState rests on the tracker alone.
    default: return false;
    }
}

} // namespace

int16_t GetKeyState(int virtualKey)
{
    const KeyboardTracker& tracker = KeyboardTracker::Instance();
    return StateWord(tracker.IsDown(virtualKey), tracker.IsToggled(virtualKey));
}

// Either source is enough for down, so a modifier pressed before its event has been handled
// already counts.
int16_t GetAsyncKeyState(int virtualKey)
{
    const KeyboardTracker& tracker = KeyboardTracker::Instance();
    return StateWord(tracker.IsDown(virtualKey) || SystemReportsDown(virtualKey), tracker.IsToggled(virtualKey));
}

// The caller provides room for all 256 bytes; a null pointer returns 0.
BOOL GetKeyboardState(uint8_t state[256])
{
    if (!state) return 0;
    const KeyboardTracker& tracker = KeyboardTracker::Instance();
    for (int vk = 0; vk < 256; ++vk) {
        state[vk] = static_cast<uint8_t>((tracker.IsDown(vk) ? 0x80 : 0) | (tracker.IsToggled(vk) ? 0x01 : 0));
    }
    return 1;
}

} // namespace plat

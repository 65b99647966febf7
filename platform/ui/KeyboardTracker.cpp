/*
 * Watches the application's events through an event filter and keeps two sets of bits, indexed by
 * virtual-key code: keys that are down and keys that are toggled on. Each input event first brings
 * the modifiers up to date from its flags, then its own key or the mouse buttons. The filter runs
 * before the event reaches its receiver, so a handler that asks sees the state including that
 * event.
 */
#include "platform/ui/KeyboardTracker.h"

#include "platform/ui/KeyMapping.h"
#include "platform/ui/VirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace plat {
namespace {

// The flags do not tell left from right, so on sets just the common code. Off clears both sides
// too, which keeps a side from staying down after its common key is up.
void SetModifier(std::bitset<256>& down, int vk, int left, int right, bool on)
{
    down[vk] = on;
    if (!on) {
        down[left] = false;
        down[right] = false;
    }
}

// Follow input from the moment the application exists.
void InstallKeyboardTracker() { KeyboardTracker::Instance(); }
// Qt runs this while the QCoreApplication is being constructed, so the constructor below finds an
// application to install the filter on.
Q_COREAPP_STARTUP_FUNCTION(InstallKeyboardTracker)

} // namespace

KeyboardTracker& KeyboardTracker::Instance()
{
    static KeyboardTracker* tracker = new KeyboardTracker;
    return *tracker;
}

KeyboardTracker::KeyboardTracker()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        moveToThread(app->thread());
        app->installEventFilter(this);
    }
}

bool KeyboardTracker::IsDown(int virtualKey) const { return virtualKey >= 0 && virtualKey < 256 && m_down[virtualKey]; }

bool KeyboardTracker::IsToggled(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < 256 && m_toggled[virtualKey];
}

// Only observes: the base class returns false, so the event goes on to its receiver.
bool KeyboardTracker::eventFilter(QObject* watched, QEvent* event)
{
    Apply(event);
    return QObject::eventFilter(watched, event);
}

void KeyboardTracker::Apply(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: break;
    default: return;
    }
    // The switch above lets through only types that derive from QInputEvent, which this cast
    // depends on. A type added there must do so as well.
    const auto* input = static_cast<const QInputEvent*>(event);
    const Qt::KeyboardModifiers modifiers = input->modifiers();
    SetModifier(m_down, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, modifiers.testFlag(Qt::ShiftModifier));
    SetModifier(m_down, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, modifiers.testFlag(Qt::ControlModifier));
    SetModifier(m_down, VK_MENU, VK_LMENU, VK_RMENU, modifiers.testFlag(Qt::AltModifier));

    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const int vk = VirtualKeyFromQt(key->key(), modifiers);
        // Code 0 stands for a key without a mapping, and the upper bound keeps the index inside
        // the bitset.
        if (vk <= 0 || vk >= 256) return;
        const bool press = event->type() == QEvent::KeyPress;
        // The key's own press or release decides over the modifier flags, which some
        // systems report as they were before the event.
        m_down[vk] = press;
        // Repeats from holding the key down do not flip the state, and neither does the release.
        if (press && !key->isAutoRepeat() && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL)) {
            m_toggled.flip(vk);
        }
        return;
    }
    // A wheel event is no QMouseEvent, so it must leave before the cast; its modifiers have been
    // applied by now.
    if (event->type() == QEvent::Wheel) return;
    const Qt::MouseButtons buttons = static_cast<const QMouseEvent*>(event)->buttons();
    m_down[VK_LBUTTON] = buttons.testFlag(Qt::LeftButton);
    m_down[VK_RBUTTON] = buttons.testFlag(Qt::RightButton);
    m_down[VK_MBUTTON] = buttons.testFlag(Qt::MiddleButton);
}

} // namespace plat

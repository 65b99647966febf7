/*
 * Filters the application's events for key presses and queues a WM_KEYDOWN report of each to the
 * observer.
 */
#include "platform/ui/ModalKeyObserver.h"

#include "platform/ui/KeyMapping.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace plat {

ModalKeyObserver::ModalKeyObserver(Observer observer) : m_observer(std::move(observer))
{
    QCoreApplication::instance()->installEventFilter(this);
}

ModalKeyObserver::~ModalKeyObserver()
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ModalKeyObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    // An ignored key travels up to the parents; it is still one key press.
    if (key == m_lastEvent && key->timestamp() == m_lastTimestamp) return false;
    // The old pointer is only compared; the timestamp tells a new event allocated at the same
    // address from the old one.
    m_lastEvent = key;
    m_lastTimestamp = key->timestamp();
    const WPARAM vk = static_cast<WPARAM>(VirtualKeyFromQt(key->key(), key->modifiers()));
    const LPARAM lParam = KeyMessageParam(*key, false);
    // The values are copied because the event may be gone when the queued call runs; destroying
    // this object drops calls still waiting.
    QMetaObject::invokeMethod(
        this, [this, vk, lParam] { m_observer(WM_KEYDOWN, vk, lParam); }, Qt::QueuedConnection);
    return false;
}

} // namespace plat

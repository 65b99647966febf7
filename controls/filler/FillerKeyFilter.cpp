#include "controls/filler/FillerKeyFilter.h"

#include "platform/ui/VirtualKeys.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace filler {
namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* root, std::function<bool(int, bool)> handler) : QObject(root), m_handler(std::move(handler))
    {
        Watch(root);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) Watch(child);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        (void)watched;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
        case Qt::Key_Tab: return m_handler(plat::VK_TAB, shift);
        case Qt::Key_Backtab: return m_handler(plat::VK_TAB, true);
        case Qt::Key_Escape: return m_handler(plat::VK_ESCAPE, shift);
        default: return false;
        }
    }

private:
    void Watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        for (QObject* child : widget->children()) {
            if (auto* childWidget = qobject_cast<QWidget*>(child)) Watch(childWidget);
        }
    }

    std::function<bool(int, bool)> m_handler;
};

} // namespace

void InstallKeyFilter(QWidget* root, std::function<bool(int virtualKey, bool shift)> handler)
{
    new KeyFilter(root, std::move(handler));
}

} // namespace filler

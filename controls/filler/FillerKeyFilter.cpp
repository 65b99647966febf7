#include "controls/filler/FillerKeyFilter.h"

#include "platform/ui/VirtualKeys.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace filler {
namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* root, std::function<bool(int, bool)> handler)
        : QObject(root), m_root(root), m_handler(std::move(handler))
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
        // A dialog that a field opens (the picture chooser) is a child of the field's window
        // but a window of its own: its Escape and Tab belong to it, not to the form.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != m_root->window())
            return false;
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

    QWidget* m_root;
    std::function<bool(int, bool)> m_handler;
};

} // namespace

void InstallKeyFilter(QWidget* root, std::function<bool(int virtualKey, bool shift)> handler)
{
    new KeyFilter(root, std::move(handler));
}

} // namespace filler

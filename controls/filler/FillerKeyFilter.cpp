#include "controls/filler/FillerKeyFilter.h"

#include "platform/ui/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace filler {
namespace {

// Watches the application's events rather than each window's: a window of the platform
// layer handles its keys in an event filter of its own, installed when its widget is made,
// and a filter installed later on a widget runs before earlier ones. A field's fill-in
// window made after this filter (a comb's) would otherwise take Tab for itself, and the
// walk would stop there. The application's filters run before any widget's.
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* root, std::function<bool(int, bool)> handler)
        : QObject(root), m_root(root), m_handler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != m_root && !m_root->isAncestorOf(widget))) return false;
        // A dialog that a field opens (the picture chooser) is a child of the field's window
        // but a window of its own: its Escape and Tab belong to it, not to the form.
        if (widget->window() != m_root->window()) return false;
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
    QWidget* m_root;
    std::function<bool(int, bool)> m_handler;
};

} // namespace

void InstallKeyFilter(QWidget* root, std::function<bool(int virtualKey, bool shift)> handler)
{
    new KeyFilter(root, std::move(handler));
}

} // namespace filler

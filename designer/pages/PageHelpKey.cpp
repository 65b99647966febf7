/*
 * Turns F1 into a help request to the page, through one event filter shared by the page's widget
 * and its controls.
 */
#include "designer/pages/PageHelpKey.h"

#include "designer/pages/PageMessages.h"
#include "platform/ui/Window.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class PageHelpKeyFilter : public QObject {
public:
    PageHelpKeyFilter(plat::Window& page, QObject* parent) : QObject(parent), m_page(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        m_page.SendMessage(WM_COMMANDHELP, 0, 0);
        // Consuming the key keeps it from travelling on to the parent widget, whose filter would
        // ask for help again.
        return true;
    }

private:
    plat::Window& m_page;
};

} // namespace

void InstallPageHelpKey(plat::Window& page, QWidget* widget)
{
    // The widget owns the filter, which holds the page by reference, so the page must outlive the
    // widget's key events.
    auto* filter = new PageHelpKeyFilter(page, widget);
    widget->installEventFilter(filter);
    for (QWidget* control : widget->findChildren<QWidget*>()) control->installEventFilter(filter);
}

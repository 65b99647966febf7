#include "controls/filler/FillerEditFilter.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace filler {
namespace {

class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // After the widget's own handling, which sees the event once this returns.
        if (event->type() == QEvent::FocusOut) QTimer::singleShot(0, this, [this] { m_action(); });
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void OnFocusOut(QWidget* widget, std::function<void()> action)
{
    widget->installEventFilter(new FocusOutFilter(widget, std::move(action)));
}

} // namespace filler

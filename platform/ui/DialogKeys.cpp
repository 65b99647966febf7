#include "platform/ui/DialogKeys.h"

#include "platform/ui/Capture.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace plat {
namespace {

constexpr const char* kTakesKeys = "vlxTakesDialogKeys";
constexpr const char* kInstalled = "vlxDialogKeys";

// A multi-line edit that can be typed in, the editor of a list item (a control inside a list
// view), or a control that said it takes the keys.
bool TakesKeysItself(const QWidget* control, const QWidget* dialog)
{
    if ((control->inputMethodHints() & Qt::ImhMultiLine) && control->testAttribute(Qt::WA_InputMethodEnabled))
        return true;
    for (const QWidget* widget = control; widget && widget != dialog; widget = widget->parentWidget()) {
        if (widget->property(kTakesKeys).toBool()) return true;
        if (widget != control && qobject_cast<const QAbstractItemView*>(widget)) return true;
    }
    return false;
}

// The button the dialog names as its default, on show.
QPushButton* DefaultButton(const QDialog* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->window() == dialog) return button;
    return nullptr;
}

// Watches the dialog and every widget inside it, those added later included, and acts on a
// key press where it starts: at the dialog's focus control, before the control sees it. A
// key the control leaves travels up to its parents, where it is not decided again; a key
// sent to another control goes its own way, and to the dialog's own handling (its default
// button and Escape) after that. A nested dialog or a popup list is a window of its own and
// keeps its keys.
class DialogKeyFilter : public QObject {
public:
    explicit DialogKeyFilter(QDialog* dialog) : QObject(dialog), m_dialog(dialog) { Watch(dialog); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // A child under construction is no more than a QObject yet; its own children
            // and events are watched from here on.
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
                Watch(child);
            return false;
        case QEvent::Polish:
            // A control's own window events are filtered from its creation on, after this
            // filter was installed at the child's construction; filters run last installed
            // first, so installing again puts the dialog's rule back in front before any key.
            watched->installEventFilter(this);
            // Buttons a page makes later do not take the default from the dialog either.
            if (auto* button = qobject_cast<QPushButton*>(watched)) button->setAutoDefault(false);
            return false;
        case QEvent::KeyPress: break;
        default: return false;
        }
        // Where the key starts: the dialog's focus control, or the dialog when it has none.
        QWidget* focus = m_dialog->focusWidget();
        if (watched != (focus ? focus : m_dialog) || (focus && focus->window() != m_dialog)) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter && key->key() != Qt::Key_Escape) return false;
        // A popup of the dialog holds the capture and hears the key through its own loop;
        // the dialog must not close under it.
        if (GetCapture()) return true;
        if (TakesKeysItself(widget, m_dialog)) return false;
        if (!enter) {
            m_dialog->reject();
            return true;
        }
        QPushButton* button = DefaultButton(m_dialog);
        if (!button) return false;
        if (button->isEnabled()) button->click();
        return true;
    }

private:
    // Watches object and what is inside it now.
    void Watch(QObject* object)
    {
        object->installEventFilter(this);
        for (QWidget* inside : object->findChildren<QWidget*>()) {
            inside->installEventFilter(this);
            if (auto* button = qobject_cast<QPushButton*>(inside)) button->setAutoDefault(false);
        }
    }

    QDialog* m_dialog;
};

} // namespace

void InstallDialogKeys(QDialog* dialog)
{
    if (!dialog || dialog->property(kInstalled).toBool()) return;
    dialog->setProperty(kInstalled, true);
    new DialogKeyFilter(dialog);
}

void SetTakesDialogKeys(QWidget* control, bool takes)
{
    if (control) control->setProperty(kTakesKeys, takes);
}

} // namespace plat

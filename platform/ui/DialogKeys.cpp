#include "platform/ui/DialogKeys.h"

#include "platform/ui/Capture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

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

// Sees every key press of the process first and acts on those that reach a control of its
// dialog; a nested dialog or a popup list is a window of its own and keeps its keys.
class DialogKeyFilter : public QObject {
public:
    explicit DialogKeyFilter(QDialog* dialog) : QObject(dialog), m_dialog(dialog)
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) button->setAutoDefault(false);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DialogKeyFilter() override
    {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::Polish) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_dialog) return false;
        if (type == QEvent::Polish) {
            // Buttons a page makes later do not take the default from the dialog either.
            if (auto* button = qobject_cast<QPushButton*>(widget)) button->setAutoDefault(false);
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A key the control left travels up to its parents: it was decided where it began.
        if (key == m_lastKey && key->timestamp() == m_lastTimestamp) return false;
        m_lastKey = key;
        m_lastTimestamp = key->timestamp();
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
    QDialog* m_dialog;
    const QKeyEvent* m_lastKey = nullptr;
    quint64 m_lastTimestamp = 0;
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

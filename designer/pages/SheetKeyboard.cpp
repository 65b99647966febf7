#include "designer/pages/SheetKeyboard.h"

#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

// The first control of page a user can tab to, in the sheet's tab order.
QWidget* FirstControl(QWidget* sheet, QWidget* page)
{
    for (QWidget* widget = sheet->nextInFocusChain(); widget && widget != sheet; widget = widget->nextInFocusChain())
        if (page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
            widget->isEnabled())
            return widget;
    return nullptr;
}

// Hands the keyboard back to the sheet while it is the modal window and no popup is open:
// the key that opened it may leave the window system's focus on the main window, which the
// sheet blocks, and keys sent there are lost.
void KeepKeyboard(QDialog* dialog)
{
    const auto reclaim = [dialog] {
        if (dialog->isVisible() && !dialog->isActiveWindow() && QApplication::activeModalWidget() == dialog &&
            !QApplication::activePopupWidget())
            dialog->activateWindow();
    };
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, dialog, [reclaim](QWindow* now) {
        if (now && now->type() != Qt::Popup && now->type() != Qt::ToolTip) reclaim();
    });
    // Once the window system has had the new window: it may not have activated it at all.
    QTimer::singleShot(0, dialog, reclaim);
}

class ShowWatch : public QObject {
public:
    explicit ShowWatch(plat::CPropertySheet& sheet) : m_sheet(sheet) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == m_sheet.GetWidget()) {
            qApp->removeEventFilter(this);
            auto* dialog = qobject_cast<QDialog*>(m_sheet.GetWidget());
            const plat::CPropertyPage* page = m_sheet.GetActivePage();
            // The keys go to the page, not to its tab: a value typed at once lands there.
            if (QWidget* control = dialog && page ? FirstControl(dialog, page->GetWidget()) : nullptr)
                control->setFocus(Qt::TabFocusReason);
            if (dialog) KeepKeyboard(dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    plat::CPropertySheet& m_sheet;
};

} // namespace

SheetKeyboard::SheetKeyboard(plat::CPropertySheet& sheet) : m_watch(std::make_unique<ShowWatch>(sheet))
{
    qApp->installEventFilter(m_watch.get());
}

SheetKeyboard::~SheetKeyboard() = default;

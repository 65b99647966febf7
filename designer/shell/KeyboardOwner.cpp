#include "designer/shell/KeyboardOwner.h"

#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>

namespace keyboard_owner {
namespace {

// The widget a menu bar last took the keyboard from; cleared when that widget goes.
QPointer<QWidget>& TakenFrom()
{
    static QPointer<QWidget> widget;
    return widget;
}

} // namespace

void Follow()
{
    static const bool following = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
            if (qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenuBar*>(old)) TakenFrom() = old;
        });
        return true;
    }();
    (void)following;
}

plat::HWND Window()
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QMenuBar*>(focus) && TakenFrom()) focus = TakenFrom();
    return plat::HandleFromWidget(focus);
}

} // namespace keyboard_owner

// A control that is gone leaves behind a widget waiting to be deleted: whatever reaches that
// widget until then (the focus leaving it, a key, a paint) must not reach the control.
#include "platform/richedit/tests/RichEditTestSupport.h"

#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

using RichEditLifetime = richedittest::RichEditFixture;

TEST_F(RichEditLifetime, AWidgetLeftByItsControlTakesFocusKeysAndPaintsWithoutIt)
{
    plat::ShowWindow(parent.GetSafeHwnd(), plat::SW_SHOW);
    auto control = MakeControl();
    plat::ShowWindow(control->GetSafeHwnd(), plat::SW_SHOW);
    control->SetText("typed");
    QPointer<QWidget> widget = plat::WidgetFromHandle(control->GetSafeHwnd());
    ASSERT_TRUE(widget);
    widget->window()->activateWindow();
    widget->setFocus();
    QApplication::processEvents();

    // Gone before the event loop deletes its widget, as when an editor closes and its form
    // goes in the same turn of the loop.
    control.reset();
    ASSERT_TRUE(widget) << "the widget waits for the event loop";
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &out);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(widget, &key);
    widget->repaint();
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &in);
    EXPECT_EQ(widget->inputMethodQuery(Qt::ImCursorPosition), QVariant());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(widget);
}

} // namespace

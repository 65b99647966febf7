#include "designer/view/edit/InPlaceEditor.h"

#include "designer/view/CVellumixView.h"
#include "designer/view/print/DesignerResources.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "designer/model/PanelryLibrary.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWidget>

namespace inplace {
namespace {

// The focus widget when it lies inside the view (an editor the view holds).
QWidget* FocusInside(CVellumixView* view)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* widget = view ? view->GetWidget() : nullptr;
    return focus && widget && focus != widget && widget->isAncestorOf(focus) ? focus : nullptr;
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QStatusBar* StatusBarOf(const CVellumixView* view)
{
    QWidget* widget = view ? view->GetWidget() : nullptr;
    auto* main = widget ? qobject_cast<QMainWindow*>(widget->window()) : nullptr;
    return main ? main->statusBar() : nullptr;
}

} // namespace

void PassClickToEditor(CVellumixView* view, plat::Point point, bool words)
{
    QWidget* editor = FocusInside(view);
    if (!editor) return;
    const QPoint inEditor = editor->mapFrom(view->GetWidget(), QPoint(point.x, point.y));
    if (!editor->rect().contains(inEditor)) return;
    // The click goes where the window system would send it: to the widget under the pointer
    // inside the editor, the viewport of a scrolling edit, which lays its text out.
    QWidget* target = editor->childAt(inEditor);
    if (!target) target = editor;
    const QPoint at = target->mapFrom(editor, inEditor);
    SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    if (!words) return;
    SendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void SelectAllInEditor(CVellumixView* view)
{
    if (!FocusInside(view)) return;
    for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window)) {
        if (auto* editor = dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(window))) {
            editor->SetSel(0, -1);
            return;
        }
    }
}

void ShowStatusPrompt(CVellumixView* view, const std::string& text)
{
    QStatusBar* bar = StatusBarOf(view);
    if (!bar) return;
    std::string shown = text;
    if (shown.empty()) shown = DesignerResources().String(kStringIdleMessage);
    bar->showMessage(QString::fromStdString(shown.empty() ? "Ready" : shown));
}

std::string StatusPrompt(const CVellumixView* view)
{
    const QStatusBar* bar = StatusBarOf(view);
    return bar ? bar->currentMessage().toStdString() : std::string();
}

} // namespace inplace

/*
 * Tracks which window holds the mouse and mirrors that in Qt's mouse grab. The handle in Holder is
 * the shared state; the Qt grab is taken only for a visible widget.
 */
#include "platform/ui/Capture.h"

#include "platform/ui/HandleTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowCleanup.h"

#include <QWidget>

namespace plat {
namespace {

HWND& Holder()
{
    static HWND holder = nullptr;
    return holder;
}

void Grab(HWND hwnd, bool grab)
{
    // Qt can grab the mouse only for a visible widget; the holder is recorded regardless.
    QWidget* widget = HandleTable::Instance().WidgetOf(hwnd);
    if (!widget || !widget->isVisible()) return;
    if (grab) {
        widget->grabMouse();
    } else if (QWidget::mouseGrabber() == widget) {
        widget->releaseMouse();
    }
}

} // namespace

HWND SetCapture(HWND hwnd)
{
    const HWND previous = Holder();
    if (!HandleTable::Instance().IsValid(hwnd) || hwnd == HandleTable::Desktop()) return previous;
    if (previous == hwnd) return previous;
    Grab(previous, false);
    // Stored before the message goes out, so a handler that calls GetCapture sees the new holder.
    Holder() = hwnd;
    Grab(hwnd, true);
    if (previous) plat::SendMessage(previous, WM_CAPTURECHANGED, 0, HandleToParam(hwnd));
    return previous;
}

BOOL ReleaseCapture()
{
    const HWND previous = Holder();
    if (!previous) return 1;
    Grab(previous, false);
    Holder() = nullptr;
    plat::SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return 1;
}

HWND GetCapture()
{
    if (Holder() && !HandleTable::Instance().IsValid(Holder())) Holder() = nullptr;
    return Holder();
}

namespace detail {

// Drops the capture without sending WM_CAPTURECHANGED.
void ReleaseCaptureOf(HWND hwnd)
{
    if (Holder() != hwnd) return;
    Grab(hwnd, false);
    Holder() = nullptr;
}

} // namespace detail

} // namespace plat

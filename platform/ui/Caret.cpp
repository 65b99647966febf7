/*
 * Draws the caret as a small coloured child widget over its owner, blinked by a timer. All calls
 * work on one shared CaretState, in which a null owner means there is no caret. Calls that change
 * the position or the hide level end in Refresh, which brings widget and timer into line.
 */
#include "platform/ui/Caret.h"

#include "platform/ui/HandleTable.h"
#include "platform/ui/WindowCleanup.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace plat {
namespace {

struct CaretState {
    HWND owner = nullptr;
    // A QPointer, because Qt deletes the overlay along with its parent widget and the pointer must
    // then turn null.
    QPointer<QWidget> overlay;
    std::unique_ptr<QTimer> blink;
    Point position;
    // The caret shows only at 0. After two HideCaret calls on a shown caret the level is 2, so two
    // ShowCaret calls are needed.
    int hideLevel = 1;
};

CaretState& State()
{
    static CaretState state;
    return state;
}

void Refresh()
{
    CaretState& caret = State();
    if (!caret.overlay) return;
    caret.overlay->move(caret.position.x, caret.position.y);
    const bool shown = caret.hideLevel == 0;
    caret.overlay->setVisible(shown);
    if (shown) caret.overlay->raise();
    if (shown && caret.blink) {
        // Restarting the timer gives a caret that has just moved a full interval of visibility
        // before it blinks off.
        caret.blink->start();
    } else if (caret.blink) {
        caret.blink->stop();
    }
}

} // namespace

BOOL CreateCaret(HWND hwnd, int width, int height, bool gray)
{
    QWidget* owner = HandleTable::Instance().WidgetOf(hwnd);
    if (!owner) return 0;
    // Comes after the owner check, so a failed call leaves the existing caret alone.
    DestroyCaret();
    CaretState& caret = State();
    caret.owner = hwnd;
    caret.hideLevel = 1;
    caret.position = Point(0, 0);
    auto* overlay = new QWidget(owner);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setFocusPolicy(Qt::NoFocus);
    overlay->setAutoFillBackground(true);
    QPalette palette = overlay->palette();
    palette.setColor(QPalette::Window, gray ? QColor(128, 128, 128) : QColor(0, 0, 0));
    overlay->setPalette(palette);
    overlay->resize(width > 0 ? width : 1, height > 0 ? height : 1);
    overlay->hide();
    caret.overlay = overlay;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        caret.blink = std::make_unique<QTimer>();
        // The flash time covers one on and off cycle: 1000 ms toggles the overlay every 500 ms. At
        // zero or below no timer is made and the caret stays steady.
        caret.blink->setInterval(flash / 2);
        QObject::connect(caret.blink.get(), &QTimer::timeout, overlay,
                         [overlay] { overlay->setVisible(!overlay->isVisible()); });
    }
    return 1;
}

BOOL DestroyCaret()
{
    CaretState& caret = State();
    if (!caret.owner) return 0;
    caret.blink.reset();
    // Null if the owner's widget has already deleted the overlay, and deleting null does nothing.
    delete caret.overlay.data();
    caret = CaretState{};
    return 1;
}

BOOL ShowCaret(HWND hwnd)
{
    CaretState& caret = State();
    if (!caret.owner || (hwnd && hwnd != caret.owner)) return 0;
    // Stops at 0, so surplus calls do not offset a later HideCaret.
    if (caret.hideLevel > 0) --caret.hideLevel;
    Refresh();
    return 1;
}

BOOL HideCaret(HWND hwnd)
{
    CaretState& caret = State();
    if (!caret.owner || (hwnd && hwnd != caret.owner)) return 0;
    ++caret.hideLevel;
    Refresh();
    return 1;
}

BOOL SetCaretPos(int x, int y)
{
    CaretState& caret = State();
    if (!caret.owner) return 0;
    caret.position = Point(x, y);
    Refresh();
    return 1;
}

BOOL GetCaretPos(Point* point)
{
    if (!point || !State().owner) return 0;
    *point = State().position;
    return 1;
}

HWND GetCaretOwner() { return State().owner; }

BOOL IsCaretShown() { return State().owner && State().hideLevel == 0; }

namespace detail {

void DestroyCaretOf(HWND hwnd)
{
    if (State().owner == hwnd) DestroyCaret();
}

} // namespace detail

} // namespace plat

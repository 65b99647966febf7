/*
 * Keeps cursor handles as pointers to CursorShape records and applies the current one to a Qt
 * widget. Standard shapes sit in one shared static map, while created ones are heap objects freed
 * by DestroyCursor. SetCursor picks its widget at the moment of the call, so changing the target
 * later moves no cursor.
 */
#include "platform/ui/Cursor.h"

#include "platform/ui/Capture.h"
#include "platform/ui/HandleTable.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <map>

namespace plat {

struct CursorShape {
    QCursor cursor;
    bool standard = false;
};

namespace {

HCURSOR& CurrentCursor()
{
    static HCURSOR current = nullptr;
    return current;
}

QPointer<QWidget>& CursorTarget()
{
    // QPointer turns null when its widget is destroyed, so the lookup then falls through to the
    // capture window.
    static QPointer<QWidget> target;
    return target;
}

// An unknown id also returns the arrow, so only known tells it from IDC_ARROW.
Qt::CursorShape ShapeOf(int id, bool* known)
{
    *known = true;
    switch (id) {
    case IDC_ARROW: return Qt::ArrowCursor;
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_UPARROW: return Qt::UpArrowCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    case IDC_HAND: return Qt::PointingHandCursor;
    case IDC_APPSTARTING: return Qt::BusyCursor;
    case IDC_HELP: return Qt::WhatsThisCursor;
    default: *known = false; return Qt::ArrowCursor;
    }
}

QWidget* WidgetForCursor()
{
    if (CursorTarget()) return CursorTarget();
    if (QWidget* capture = HandleTable::Instance().WidgetOf(GetCapture())) return capture;
    return QApplication::widgetAt(QCursor::pos());
}

} // namespace

HCURSOR LoadStandardCursor(int id)
{
    // Map nodes never move, so handles given out earlier stay valid as other shapes are added.
    static std::map<int, CursorShape> shapes;
    bool known = false;
    const Qt::CursorShape shape = ShapeOf(id, &known);
    if (!known) return nullptr;
    auto [it, inserted] = shapes.try_emplace(id);
    if (inserted) it->second = CursorShape{QCursor(shape), true};
    return &it->second;
}

HCURSOR CreateCursorFrom(const QCursor& cursor) { return new CursorShape{cursor, false}; }

BOOL DestroyCursor(HCURSOR cursor)
{
    // Null gives 0; a standard cursor gives 1 but stays alive, since its handle is shared.
    if (!cursor || cursor->standard) return cursor != nullptr;
    // Cleared before the delete, or GetCursor and the next SetCursor would return a dangling
    // handle.
    if (CurrentCursor() == cursor) CurrentCursor() = nullptr;
    delete cursor;
    return 1;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = CurrentCursor();
    CurrentCursor() = cursor;
    if (QWidget* widget = WidgetForCursor()) widget->setCursor(cursor ? cursor->cursor : QCursor(Qt::BlankCursor));
    return previous;
}

HCURSOR GetCursor() { return CurrentCursor(); }

BOOL GetCursorPos(Point* point)
{
    if (!point) return 0;
    const QPoint pos = QCursor::pos();
    *point = Point(pos.x(), pos.y());
    return 1;
}

// Null gives the arrow here, whereas SetCursor turns it into a blank cursor.
QCursor ToQCursor(HCURSOR cursor) { return cursor ? cursor->cursor : QCursor(Qt::ArrowCursor); }

namespace detail {
void SetCursorTarget(QWidget* widget) { CursorTarget() = widget; }
} // namespace detail

} // namespace plat

#pragma once
// The drop target every drag-and-drop participant of the designer registers its window with.
// Qt's drag events of the window reach the window's handler as drag enter, over, leave and
// drop calls with the data, the key state and the point in client pixels; a window without
// a handler refuses every drag. Tests call the handlers with a QMimeData directly, since a
// real drag needs a display.

#include "platform/gdi/Geometry.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

class QMimeData;
class QWidget;

enum class DropEffect : uint8_t { None = 0, Copy = 1, Move = 2 };

class ObjectDropHandler {
public:
    virtual ~ObjectDropHandler() = default;
    virtual DropEffect OnDragEnter(const QMimeData* data, unsigned keyState, plat::Point point) = 0;
    virtual DropEffect OnDragOver(const QMimeData* data, unsigned keyState, plat::Point point) = 0;
    virtual void OnDragLeave() = 0;
    // True when the data was dropped.
    virtual bool OnDrop(const QMimeData* data, DropEffect effect, plat::Point point) = 0;
};

class CObjectDropTarget : public QObject {
public:
    CObjectDropTarget() = default;
    // Accepts drags on window and hands them to handler (null: refuse them); the target must
    // outlive neither.
    void Register(QWidget* window, ObjectDropHandler* handler);
    void Revoke();

    DropEffect OnDragEnter(const QMimeData* data, unsigned keyState, plat::Point point);
    DropEffect OnDragOver(const QMimeData* data, unsigned keyState, plat::Point point);
    void OnDragLeave();
    bool OnDrop(const QMimeData* data, DropEffect effect, plat::Point point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    ObjectDropHandler* m_handler = nullptr;
};

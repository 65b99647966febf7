/*
 * Turns the Qt drag events of one registered window into calls on its handler and turns the
 * handler's answer back into an accepted or ignored event. Register installs the object as an
 * event filter, eventFilter translates each event, and the four On methods forward to the handler.
 * Without a handler they answer with a refusal.
 */
#include "designer/view/scrap/ObjectDropTarget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QWidget>

namespace {
// The Windows-style key state of a drag: left button 1, right 2, Shift 4, Control 8.
unsigned DragKeyState(const QDropEvent* event)
{
    // The flags add up: the left button held with Control gives 0x1 | 0x8 = 0x9.
    unsigned state = 0;
    if (event->buttons() & Qt::LeftButton) state |= 0x1;
    if (event->buttons() & Qt::RightButton) state |= 0x2;
    if (event->modifiers() & Qt::ShiftModifier) state |= 0x4;
    if (event->modifiers() & Qt::ControlModifier) state |= 0x8;
    return state;
}

plat::Point DragPoint(const QDropEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

// Answers a Qt drag event with the handler's effect.
void AnswerDrag(QDropEvent* event, DropEffect effect)
{
    if (effect == DropEffect::None) {
        event->ignore();
        return;
    }
    event->setDropAction(effect == DropEffect::Move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}
} // namespace

void CObjectDropTarget::Register(QWidget* window, ObjectDropHandler* handler)
{
    // Drops the filter on the previous window first, so registering again leaves this object
    // listening to one window.
    Revoke();
    m_window = window;
    m_handler = handler;
    if (!m_window) return;
    m_window->setAcceptDrops(true);
    m_window->installEventFilter(this);
}

void CObjectDropTarget::Revoke()
{
    // m_window is a QPointer, so it reads as null once the widget is destroyed and there is
    // nothing left to remove.
    if (m_window) m_window->removeEventFilter(this);
    m_window = nullptr;
    m_handler = nullptr;
}

DropEffect CObjectDropTarget::OnDragEnter(const QMimeData* data, unsigned keyState, plat::Point point)
{
    return m_handler ? m_handler->OnDragEnter(data, keyState, point) : DropEffect::None;
}

DropEffect CObjectDropTarget::OnDragOver(const QMimeData* data, unsigned keyState, plat::Point point)
{
    return m_handler ? m_handler->OnDragOver(data, keyState, point) : DropEffect::None;
}

void CObjectDropTarget::OnDragLeave()
{
    if (m_handler) m_handler->OnDragLeave();
}

bool CObjectDropTarget::OnDrop(const QMimeData* data, DropEffect effect, plat::Point point)
{
    return m_handler && m_handler->OnDrop(data, effect, point);
}

bool CObjectDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        AnswerDrag(drag, OnDragEnter(drag->mimeData(), DragKeyState(drag), DragPoint(drag)));
        // Accepting the enter event keeps the move events coming, so the handler decides at
        // each move (an image over the scrapbook window follows a refused drag too).
        drag->accept();
        return true;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        AnswerDrag(drag, OnDragOver(drag->mimeData(), DragKeyState(drag), DragPoint(drag)));
        // Returning true ends the event here, so the widget's own drag handlers do not run and
        // overwrite the answer.
        return true;
    }
    case QEvent::DragLeave: OnDragLeave(); return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Anything but a move counts as a copy, so the handler gets one of two effects and not
        // None.
        const DropEffect effect = drop->dropAction() == Qt::MoveAction ? DropEffect::Move : DropEffect::Copy;
        if (OnDrop(drop->mimeData(), effect, DragPoint(drop))) {
            // The source is told copy even when the handler was given Move.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default: return false;
    }
}

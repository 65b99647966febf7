#include "formula/FormulaDropFilter.h"

#include "formula/CFormulaWnd.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/NodeTransfer.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace formula {

namespace {

Qt::DropAction ActionOf(DWORD effect)
{
    switch (effect) {
    case DROPEFFECT_COPY: return Qt::CopyAction;
    case DROPEFFECT_MOVE: return Qt::MoveAction;
    default: return Qt::IgnoreAction;
    }
}

// Answers a drag-enter or drag-move event with the drop target's effect.
void Answer(QDragMoveEvent* event, DWORD effect)
{
    if (effect == DROPEFFECT_NONE) {
        event->ignore();
        return;
    }
    event->setDropAction(ActionOf(effect));
    event->accept();
}

plat::Point PointOf(const QDropEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

unsigned DragKeyState(Qt::KeyboardModifiers modifiers)
{
    return modifiers & Qt::ControlModifier ? unsigned(plat::MK_CONTROL) : 0u;
}

bool FormulaDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        const DWORD effect = m_window.OnDragEnter(drag->mimeData(), DragKeyState(drag->modifiers()), PointOf(drag));
        // Qt sends a widget that ignores the enter no move and no drop for the rest of the
        // drag, while a drag usually enters at the window's edge, where nothing can be
        // dropped yet: formula data is taken here and every move decides where it drops.
        if (effect == DROPEFFECT_NONE && drag->mimeData()->hasFormat(QString::fromLatin1(kFormulaDataFormat)))
            drag->accept();
        else Answer(drag, effect);
        return true;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const unsigned keys = DragKeyState(drag->modifiers());
        m_window.OnDragScroll(keys, PointOf(drag));
        Answer(drag, m_window.OnDragOver(drag->mimeData(), keys, PointOf(drag)));
        return true;
    }
    case QEvent::DragLeave: m_window.OnDragLeave(); return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const DWORD effect = drop->dropAction() == Qt::CopyAction ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        if (m_window.OnDrop(drop->mimeData(), effect, PointOf(drop))) {
            drop->setDropAction(ActionOf(effect));
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace formula

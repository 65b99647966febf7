/*
 * Runs a drag to its end and hands back the drop action. A scrap drag first makes its data
 * current, lets the active view prepare from it, then runs the drag and forgets it.
 */
#include "designer/view/scrap/ObjectDropSource.h"

#include "designer/view/CVellumixView.h"
#include "designer/view/scrap/ScrapDragData.h"
#include "platform/core/DialogHook.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <memory>

Qt::DropAction CObjectDropSource::DoDragDrop(QWidget* source, QMimeData* data, const QPixmap& image, QPoint hotSpot)
{
    std::unique_ptr<QMimeData> owned(data);
    ObjectDragRequest request{source, data};
    const int action = plat::RunHooked("object-drag", &request, [&] {
        auto* drag = new QDrag(source);
        // Ownership passes to the QDrag only here. If the hook answers without running this
        // lambda, owned still holds the data and frees it on return.
        drag->setMimeData(owned.release());
        if (!image.isNull()) {
            drag->setPixmap(image);
            drag->setHotSpot(hotSpot);
        }
        return static_cast<int>(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction));
    });
    return static_cast<Qt::DropAction>(action);
}

Qt::DropAction StartScrapDrag(QWidget* source, CVellumixView* activeView, const VlxObjectList* objects,
                              const plat::Rect& bounds, const QPixmap& image, QPoint hotSpot)
{
    if (!objects || objects->empty()) return Qt::IgnoreAction;
    std::unique_ptr<QMimeData> data(NewScrapMimeData(objects, bounds));
    if (activeView) activeView->InsertScrapbookItem(data.get());
    const Qt::DropAction action = CObjectDropSource::DoDragDrop(source, data.release(), image, hotSpot);
    // The drag has ended by now, so its drop could still read the list through the current drag.
    EndScrapDrag();
    return action;
}

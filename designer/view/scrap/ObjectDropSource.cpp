#include "designer/view/scrap/ObjectDropSource.h"

#include "designer/view/CVellumixView.h"
#include "designer/view/scrap/ScrapDragData.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <memory>

Qt::DropAction CObjectDropSource::DoDragDrop(QWidget* source, QMimeData* data, const QPixmap& image, QPoint hotSpot)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    if (!image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(hotSpot);
    }
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

Qt::DropAction StartScrapDrag(QWidget* source, CVellumixView* activeView, const VlxObjectList* objects,
                              const plat::Rect& bounds, const QPixmap& image, QPoint hotSpot)
{
    if (!objects || objects->empty()) return Qt::IgnoreAction;
    std::unique_ptr<QMimeData> data(NewScrapMimeData(objects, bounds));
    if (activeView) activeView->InsertScrapbookItem(data.get());
    const Qt::DropAction action = CObjectDropSource::DoDragDrop(source, data.release(), image, hotSpot);
    EndScrapDrag();
    return action;
}

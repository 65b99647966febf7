#pragma once
// The drag source of the designer's drags, and the start of a scrap drag that the scrapbook
// window calls when the user drags a scrap out of it.

#include "common/api/VlxLists.h"
#include "platform/gdi/Geometry.h"

#include <QPixmap>
#include <QPoint>

class QMimeData;
class QWidget;
class CVellumixView;

// A drag about to run, as the dialog hook sees it (kind "object-drag"): the window it starts
// from and its data. A hook moves it as the user would and answers with the drop action;
// the data stays alive until the hook returns.
struct ObjectDragRequest {
    QWidget* source = nullptr;
    const QMimeData* data = nullptr;
};

class CObjectDropSource {
public:
    // Runs the drag of data (taken over) from source with copy and move allowed, showing
    // image with its hot spot at the cursor; the system's standard drag cursors show the
    // effect. Returns the action the target took (Qt::IgnoreAction when nothing was dropped).
    // The drag runs through the dialog hook (ObjectDragRequest).
    static Qt::DropAction DoDragDrop(QWidget* source, QMimeData* data, const QPixmap& image, QPoint hotSpot);
};

// Starts dragging a scrap's objects (bounding rectangle in document units) from the
// scrapbook window source: a form view the main frame has active (or null) ends its editing
// and prepares the objects it would drop, then the drag runs. A scrap without objects starts
// nothing. The objects must stay alive until the call returns.
Qt::DropAction StartScrapDrag(QWidget* source, CVellumixView* activeView, const VlxObjectList* objects,
                              const plat::Rect& bounds, const QPixmap& image, QPoint hotSpot);

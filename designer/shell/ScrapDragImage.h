#pragma once
// The picture of a dragged scrap that the scrapbook window shows while the drag is over it:
// the scrap and its name, opaque where either was drawn and clear elsewhere, following the
// pointer from where the drag started.

#include "platform/gdi/Geometry.h"

#include <QImage>

class QPainter;

class ScrapDragImage {
public:
    // image: the cell drawn over black; mask: the same cell drawn over white with the name
    // in black. A pixel stays clear only where image is black and mask white, so every
    // pixel the scrap or its name drew shows, black and white ones included.
    static QImage Compose(const QImage& image, const QImage& mask);

    // A new drag of the cell at cell (client pixels) pressed at press.
    void Begin(QImage picture, const plat::Rect& cell, plat::Point press);
    // Forgets the drag; the returned rectangle (empty when nothing showed) needs repainting.
    plat::Rect End();
    bool IsActive() const { return !m_picture.isNull(); }
    bool IsShown() const { return m_shown; }
    const plat::Rect& Place() const { return m_place; }

    // The pointer entered at point: the picture shows where the cell has moved with it.
    // Returns the rectangle to repaint.
    plat::Rect Enter(plat::Point point);
    // The pointer moved to point: returns the old and new places together.
    plat::Rect Move(plat::Point point);
    // The pointer left (or dropped): the picture goes; returns where it was.
    plat::Rect Hide();

    void Draw(QPainter& painter) const;

private:
    QImage m_picture;
    plat::Rect m_place;
    plat::Point m_start;
    plat::Point m_last;
    bool m_shown = false;
};

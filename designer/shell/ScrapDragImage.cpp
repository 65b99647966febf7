/*
 * Builds the picture of a dragged cell and tracks where it shows. Begin stores the picture
 * unshown, Enter or the first Move shows it, and Hide keeps it for a later re-entry, while End
 * drops it and so makes IsActive false. The rectangles returned are for the caller to repaint;
 * Draw only paints the current place.
 */
#include "designer/shell/ScrapDragImage.h"

#include <QPainter>

#include <utility>

QImage ScrapDragImage::Compose(const QImage& image, const QImage& mask)
{
    const QImage colours = image.convertToFormat(QImage::Format_RGB32);
    const QImage cover = mask.convertToFormat(QImage::Format_RGB32);
    QImage picture(colours.size(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        // The loop bounds come from image alone, so mask must be at least as wide and high.
        const auto* over = reinterpret_cast<const QRgb*>(cover.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const bool clear = (from[x] & 0xFFFFFF) == 0 && (over[x] & 0xFFFFFF) == 0xFFFFFF;
            to[x] = clear ? qRgba(0, 0, 0, 0) : (from[x] | 0xFF000000u);
        }
    }
    return picture;
}

void ScrapDragImage::Begin(QImage picture, const plat::Rect& cell, plat::Point press)
{
    m_picture = std::move(picture);
    m_place = cell;
    m_start = press;
    m_last = press;
    m_shown = false;
}

plat::Rect ScrapDragImage::End()
{
    const plat::Rect shown = Hide();
    m_picture = QImage();
    return shown;
}

plat::Rect ScrapDragImage::Enter(plat::Point point)
{
    if (!IsActive()) return {};
    // The cell keeps its offset from the pointer that it had at the press.
    const plat::Rect old = m_shown ? m_place : plat::Rect();
    // m_last survives Hide, so re-entry makes up the distance travelled outside: pressed at 10,
    // left at 50 and back at 80, the cell has moved 40 + 30 = 70.
    m_place.Offset(point.x - m_last.x, point.y - m_last.y);
    m_last = point;
    m_shown = true;
    return old.IsEmpty() ? m_place : plat::Rect::Union(old, m_place);
}

plat::Rect ScrapDragImage::Move(plat::Point point)
{
    if (!IsActive()) return {};
    if (!m_shown) return Enter(point);
    const plat::Rect old = m_place;
    m_place.Offset(point.x - m_last.x, point.y - m_last.y);
    m_last = point;
    return plat::Rect::Union(old, m_place);
}

plat::Rect ScrapDragImage::Hide()
{
    if (!m_shown) return {};
    m_shown = false;
    return m_place;
}

void ScrapDragImage::Draw(QPainter& painter) const
{
    if (m_shown) painter.drawImage(QPoint(m_place.left, m_place.top), m_picture);
}

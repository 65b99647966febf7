/*
 * Draws a picture scaled into one rectangle and clipped to another. PaintImage returns without
 * drawing if the picture, either rectangle or the requested source part is empty, and for a
 * transparent colour it paints a copy made by WithTransparentColor, so the caller's image stays
 * unchanged.
 */
#include "services/image/ImagePainter.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace {

QRectF ToQRectF(const plat::Rect& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }

} // namespace

QImage WithTransparentColor(const QImage& image, uint32_t colorRef)
{
    // A COLORREF has red in the low byte, a QRgb has blue there, so the channels are taken apart
    // and rebuilt: 0x0000FF becomes 0xFFFF0000, opaque red.
    const QRgb key = qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    // The loop below needs one 32-bit value with alpha per pixel, whatever format the picture came
    // in.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) line[x] = 0;
    }
    return out;
}

void PaintImage(QPainter& painter, const QImage& image, const ImagePaint& paint)
{
    if (image.isNull()) return;
    const plat::Rect placed = paint.placed.Normalized();
    const plat::Rect visible = paint.visible.Normalized();
    if (placed.IsEmpty() || visible.IsEmpty()) return;

    QRectF source(0, 0, image.width(), image.height());
    if (paint.source) {
        // A source part that reaches beyond the picture is cut to its edges.
        const plat::Rect s = plat::Rect::Intersect(paint.source->Normalized(), {0, 0, image.width(), image.height()});
        if (s.IsEmpty()) return;
        source = ToQRectF(s);
    }

    painter.save();
    // Narrows, never replaces, the painter's clip: a device context's painter carries the
    // context's clip region (a rounded object frame, say), which the picture must keep to.
    painter.setClipRect(ToQRectF(visible), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (paint.transparent) {
        painter.drawImage(ToQRectF(placed), WithTransparentColor(image, *paint.transparent), source);
    } else {
        painter.drawImage(ToQRectF(placed), image, source);
    }
    painter.restore();
}

/*
 * Draws the three check box images for a group's export state in code and supplies them singly
 * with the mask colour replaced. It also converts system colours to Qt's form.
 */
#include "document/TemplateTabImages.h"

#include "platform/ui/SystemInfo.h"

#include <QPainter>

namespace {

const QColor kMaskColour(0, 0, 255); // COLORREF 0xFF0000

} // namespace

QImage TemplateStateBitmap()
{
    QImage bitmap(3 * kTemplImageWidth, kTemplImageWidth, QImage::Format_RGB32);
    bitmap.fill(kMaskColour);
    QPainter painter(&bitmap);
    for (int index = 0; index < 3; ++index) {
        const int x = index * kTemplImageWidth;
        painter.fillRect(x + 1, 1, 8, 8, Qt::white);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // The one-pixel outline reaches one pixel beyond the given size, so 7 by 7 frames the 8 by
        // 8 white box.
        painter.drawRect(x + 1, 1, 7, 7);
        if (index == kTemplImageNone) continue;
        painter.setPen(index == kTemplImageAll ? Qt::black : QColor(0x80, 0x80, 0x80));
        painter.drawPolyline(QPolygon({QPoint(x + 3, 4), QPoint(x + 4, 6), QPoint(x + 7, 3)}));
        // The same tick one pixel lower, which makes the stroke two pixels high.
        painter.drawPolyline(QPolygon({QPoint(x + 3, 5), QPoint(x + 4, 7), QPoint(x + 7, 4)}));
    }
    return bitmap;
}

QImage TemplateStateImage(int index, QColor background)
{
    // Index 2, for example, takes the columns 20 to 29.
    QImage image = TemplateStateBitmap().copy(index * kTemplImageWidth, 0, kTemplImageWidth, kTemplImageWidth);
    // RGB32 has no alpha channel, so a transparent background would be lost without this.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kMaskColour) image.setPixelColor(x, y, background);
    return image;
}

QColor TemplSystemColour(int index)
{
    const COLORREF c = plat::GetSysColor(index);
    // A COLORREF holds red in its lowest byte and blue in its third.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

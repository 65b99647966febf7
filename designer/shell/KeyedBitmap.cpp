/*
 * Fetches a picture from the resources and paints its fully transparent pixels in the key colour.
 */
#include "designer/shell/KeyedBitmap.h"

#include "designer/model/PanelryLibrary.h"
#include "designer/view/print/DesignerResources.h"
#include "resources/panelry/api/PanelryResources.h"

#include <QPixmap>

QImage DesignerBitmapWithKey(unsigned id)
{
    QImage image = DesignerResources().Picture(PANELRY_BITMAP, id).toImage().convertToFormat(QImage::Format_ARGB32);
    // qRgb gives an opaque colour, so refilled pixels become visible; partly transparent ones stay
    // unchanged.
    const QRgb key = qRgb(0xC0, 0xC0, 0xC0);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) == 0) line[x] = key;
    }
    return image;
}

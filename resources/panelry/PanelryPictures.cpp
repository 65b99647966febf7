// Pictures are drawn with QPainter at first use and kept as PNG bytes for the run.
#include "resources/panelry/PanelryPictures.h"
#include "resources/panelry/PanelryTables.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <map>
#include <mutex>
#include <utility>

namespace panelry {
namespace {

QColor FromColorRef(uint32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// The light face a tool bar or list usually has; soft edges are blended against it.
constexpr QRgb kFaceColor = qRgb(0xF0, 0xF0, 0xF0);

// Puts a picture drawn on a transparent ground onto its colour key: solid pixels stay, soft
// edges are blended against the face colour, the rest shows the key (which its users make
// transparent, so no blend may land on the key itself).
QImage OnColorKey(const QImage& drawn, uint32_t colorKey)
{
    const QRgb key = FromColorRef(colorKey).rgb();
    QImage keyed(drawn.size(), QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = in[x];
            const int alpha = qAlpha(pixel);
            if (alpha < 48) {
                out[x] = key;
                continue;
            }
            const auto blend = [alpha](int front, int back) { return (front * alpha + back * (255 - alpha)) / 255; };
            QRgb solid = qRgb(blend(qRed(pixel), qRed(kFaceColor)), blend(qGreen(pixel), qGreen(kFaceColor)),
                              blend(qBlue(pixel), qBlue(kFaceColor)));
            if (solid == key) solid = qRgb(qRed(key), qGreen(key), qBlue(key) ^ 1);
            out[x] = solid;
        }
    }
    return keyed;
}

QByteArray Render(const PictureSpec& spec)
{
    QImage image(spec.width, spec.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        spec.draw(painter, spec);
    }
    if (spec.colorKey != PANELRY_NO_COLOR_KEY) image = OnColorKey(image, spec.colorKey);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

bool FindPicture(unsigned kind, unsigned id, PanelryPicture* out)
{
    const PictureSpec* spec = FindPictureSpec(kind, id);
    if (!spec) return false;
    static std::mutex lock;
    static std::map<std::pair<unsigned, unsigned>, QByteArray> drawn;
    const std::lock_guard guard(lock);
    QByteArray& png = drawn[{kind, id}];
    if (png.isEmpty()) png = Render(*spec);
    if (png.isEmpty()) return false;
    *out = {reinterpret_cast<const uint8_t*>(png.constData()),
            static_cast<uint32_t>(png.size()),
            spec->width,
            spec->height,
            spec->hotX,
            spec->hotY,
            spec->colorKey};
    return true;
}

} // namespace panelry

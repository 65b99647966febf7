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

QColor FromColorRef(uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QByteArray Render(const PictureSpec& spec)
{
    QImage image(spec.width, spec.height, QImage::Format_ARGB32);
    image.fill(spec.colorKey == PANELRY_NO_COLOR_KEY ? QColor(Qt::transparent) : FromColorRef(spec.colorKey));
    {
        QPainter painter(&image);
        spec.draw(painter, spec);
    }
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
    *out = {reinterpret_cast<const uint8_t*>(png.constData()), static_cast<uint32_t>(png.size()), spec->width,
            spec->height, spec->hotX, spec->hotY, spec->colorKey};
    return true;
}

} // namespace panelry

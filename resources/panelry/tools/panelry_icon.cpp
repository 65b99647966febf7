// Writes the designer's icon, drawn at the given pixel size, as a PNG file; the build uses it
// for the icons the desktop shows beside the program's entry and its files.
//   panelry_icon <size> <output.png>
#include "resources/panelry/PanelryPictures.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    const panelry::PictureSpec* icon = panelry::FindPictureSpec(PANELRY_ICON, 100);
    if (size < 16 || size > 1024 || !icon) {
        std::fprintf(stderr, "usage: panelry_icon <size 16..1024> <output.png>\n");
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(static_cast<double>(size) / icon->width, static_cast<double>(size) / icon->height);
        icon->draw(painter, *icon);
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "panelry_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

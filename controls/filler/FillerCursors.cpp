#include "controls/filler/FillerCursors.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace filler {
namespace {

constexpr int kCursorSize = 32;

// A hand seen from the back: four fingers over a palm, the thumb on the left. Open, the
// fingers stand up; closed, they are folded into short knuckles.
QImage HandPicture(bool open)
{
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath hand;
    const int fingerTop = open ? 4 : 11;
    for (int finger = 0; finger < 4; ++finger) {
        const int left = 10 + finger * 4;
        const int top = fingerTop + (finger == 0 || finger == 3 ? 2 : 0);
        hand.addRoundedRect(QRectF(left, top, 4, 16 - top + 4), 2, 2);
    }
    hand.addRoundedRect(QRectF(10, 14, 16, 12), 3, 3);
    hand.addRoundedRect(open ? QRectF(5, 14, 5, 9) : QRectF(7, 15, 4, 7), 2, 2);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(hand.simplified());
    return image;
}

plat::HCURSOR MakeHand(bool open)
{
    return plat::CreateCursorFrom(QCursor(QPixmap::fromImage(HandPicture(open)), 16, 16));
}

} // namespace

plat::HCURSOR FillerCursor(unsigned id)
{
    // Kept for the run, as the module keeps its copies: tools hand them out without owning them.
    if (id == kHandCursor) {
        static const plat::HCURSOR hand = MakeHand(true);
        return hand;
    }
    if (id == kGrabCursor) {
        static const plat::HCURSOR grab = MakeHand(false);
        return grab;
    }
    return nullptr;
}

} // namespace filler

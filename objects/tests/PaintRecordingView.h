#pragma once
// A view window that remembers which client pixels it was asked to paint.

#include "platform/ui/Window.h"

#include <QRect>
#include <QRegion>

class PaintRecordingView : public plat::Window {
public:
    QRegion painted;

protected:
    void OnPaint(QPainter&, const plat::Rect& update) override
    {
        painted += QRect(update.left, update.top, update.Width(), update.Height());
    }
};

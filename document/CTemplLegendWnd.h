#pragma once
// The legend strip of the Export Templates dialog: what the three tab images mean.

#include "platform/ui/Window.h"

#include <QFont>

class CTemplLegendWnd : public plat::Window {
public:
    // The dialog's font, copied before the window is created.
    QFont m_font;
    // The client width that shows the whole line in font.
    static int NeededWidth(const QFont& font);

protected:
    void OnPaint(QPainter& painter, const plat::Rect& update) override;
};

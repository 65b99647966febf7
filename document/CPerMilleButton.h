#pragma once
// The per-mille sign beside the print tuner's zoom: an owner-drawn button that shows a
// 12 x 12 pixel square in the button face colour with the sign centred on it.

#include "platform/gdi/Geometry.h"

#include <QAbstractButton>

namespace plat {
class DeviceContext;
}

class CPerMilleButton : public QAbstractButton {
public:
    static constexpr int kSquareSize = 12;

    explicit CPerMilleButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Paints the square into dc for a button of the given client rectangle (pixels): centred
    // when the button is larger, drawn in a memory bitmap and copied.
    static void DrawItem(plat::DeviceContext& dc, const plat::Rect& button);

protected:
    void paintEvent(QPaintEvent* event) override;
};

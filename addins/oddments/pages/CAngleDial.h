#pragma once
// The angle dial of the rotated-text page: a square owner-drawn button with 24 dots around
// a circle and a needle at the chosen angle (degrees counter-clockwise, 0 to the right).
// A press or a drag picks the angle under the mouse; a drag with Shift snaps to 15 degrees.

#include "platform/gdi/Geometry.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CAngleDial {
public:
    static constexpr int kInset = 5;

    // Makes the dial's widget in parent (named by its control id); changed is called after
    // every angle the mouse picks.
    QWidget* Create(QWidget* parent, int id, std::function<void()> changed);
    QWidget* Widget() const { return m_widget; }
    void Repaint();

    // The point at radius r and angle a (degrees) around (cx, cy), axes exact.
    static plat::Point PointOnDial(int cx, int cy, int r, int a);
    // The angle of (x, y) within a client area of that size; -1 outside the active area.
    static int AngleAt(int width, int height, int x, int y);
    // A Shift drag's angle: to the nearest 15 degrees, 357..359 giving 360.
    static int SnapAngle(int angle) { return (angle + 3) / 15 * 15; }

    int m_dialAngle = 0;  // negative: no needle
    int m_drawnAngle = 0; // the needle on the screen

private:
    friend class ReelAngleDialWidget;
    QPointer<QWidget> m_widget;
    std::function<void()> m_changed;
};

/*
 * Shows an angle on a round dial and lets the mouse choose it. The widget reads and writes the
 * angle in the CAngleDial it refers to, so that object must outlive it. A press or drag goes
 * through AngleAt, stores the result, asks for a repaint and then calls the callback, which
 * therefore sees the new angle. PointOnDial goes the other way, from an angle to a screen
 * position.
 */
#include "addins/oddments/pages/CAngleDial.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "common/RoundingAndAngles.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/SystemInfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

constexpr double kDialDegreesToRadians = 0.0174532925;
// Slightly above 180/pi, so an exact 45 degrees comes out just over 45 and survives the truncation
// in AngleAt.
constexpr double kDialRadiansToDegrees = 57.29577957855229;

} // namespace

class ReelAngleDialWidget : public QWidget {
public:
    ReelAngleDialWidget(QWidget* parent, CAngleDial& dial) : QWidget(parent), m_dial(dial) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        auto dc = plat::DeviceContext::ForPainter(&painter);
        if (!dc) return;
        const plat::Rect item{0, 0, width(), height()};
        dc->FillSolidRect(item, plat::GetSysColor(plat::COLOR_WINDOW));
        plat::Brush light(plat::GetSysColor(plat::COLOR_3DLIGHT));
        dc->FrameRect(item, &light);
        const int cx = item.Width() / 2;
        const int cy = item.Height() / 2;
        // Leaves 5 pixels on either side: a width of 100 gives a radius of 45. The height is not
        // considered, so the dial relies on a square widget.
        const int r = (item.Width() - 10) / 2;
        plat::Brush blue(0xFF0000);
        plat::Brush* oldBrush = dc->SelectObject(&blue);
        dc->Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
        for (int a = 0; a < 360; a += 15) {
            const plat::Point p = CAngleDial::PointOnDial(cx, cy, r, a);
            const int dot = a % 90 == 0 ? 3 : 2;
            dc->Ellipse(p.x - dot, p.y - dot, p.x + dot, p.y + dot);
        }
        // The blue brush is a local object, so the old one goes back before it is destroyed.
        dc->SelectObject(oldBrush);
        if (m_dial.m_dialAngle >= 0) {
            plat::Pen needle(plat::PS_SOLID, 1, plat::GetSysColor(plat::COLOR_BTNSHADOW));
            plat::Pen* oldPen = dc->SelectObject(&needle);
            const plat::Point tip = CAngleDial::PointOnDial(cx, cy, r - 2, m_dial.m_dialAngle);
            dc->MoveTo(cx, cy);
            dc->LineTo(tip);
            dc->SelectObject(oldPen);
            m_dial.m_drawnAngle = m_dial.m_dialAngle;
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return;
        const int angle =
            CAngleDial::AngleAt(width(), height(), event->position().toPoint().x(), event->position().toPoint().y());
        if (angle < 0) return;
        m_dial.m_dialAngle = angle;
        update();
        if (m_dial.m_changed) m_dial.m_changed();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        const bool shift = modifiers == Qt::ShiftModifier;
        // The whole button set is compared, so a drag with a second button held is ignored, as is
        // one with Ctrl or Alt.
        if (event->buttons() != Qt::LeftButton || (modifiers != Qt::NoModifier && !shift)) return;
        const int angle =
            CAngleDial::AngleAt(width(), height(), event->position().toPoint().x(), event->position().toPoint().y());
        if (angle < 0) return;
        m_dial.m_dialAngle = shift ? CAngleDial::SnapAngle(angle) : angle;
        update();
        if (m_dial.m_changed) m_dial.m_changed();
    }

private:
    CAngleDial& m_dial;
};

QWidget* CAngleDial::Create(QWidget* parent, int id, std::function<void()> changed)
{
    m_changed = std::move(changed);
    auto* widget = new ReelAngleDialWidget(parent, *this);
    widget->setObjectName(ControlName(id));
    // A QPointer turns null when Qt deletes the widget, so a later Repaint does nothing.
    m_widget = widget;
    return widget;
}

void CAngleDial::Repaint()
{
    if (m_widget) m_widget->update();
}

plat::Point CAngleDial::PointOnDial(int cx, int cy, int r, int a)
{
    // At 270 degrees the rounded constant makes the cosine slightly negative, and truncation would
    // turn a cx of 50 into 49; the exact cases avoid that.
    switch (a) {
    case 0: return {cx + r, cy};
    case 90: return {cx, cy - r};
    case 180: return {cx - r, cy};
    case 270: return {cx, cy + r};
    default: break;
    }
    // Screen y grows downward, hence the minus for the sine. Centre (50, 50), radius 45 and 30
    // degrees give about 88.97 and 27.5, cut to (88, 27).
    const double radians = a * kDialDegreesToRadians;
    return {static_cast<int32_t>(std::trunc(cx + r * std::cos(radians))),
            static_cast<int32_t>(std::trunc(cy - r * std::sin(radians)))};
}

int CAngleDial::AngleAt(int width, int height, int x, int y)
{
    const plat::Rect active{kInset, kInset, width - kInset, height - kInset};
    if (!active.PtInRect({x, y})) return -1;
    const int cx = (active.left + active.right) / 2;
    const int cy = (active.top + active.bottom) / 2;
    const int dx = x - cx;
    const int dy = cy - y;
    // Settling the axes first keeps a zero dx out of the division; the centre itself counts as 0.
    if (dy == 0) return dx < 0 ? 180 : 0;
    if (dx == 0) return dy > 0 ? 90 : 270;
    double radians = std::atan(static_cast<double>(dy) / dx);
    // atan covers only -90 to 90 degrees, so the left half adds 180 and the lower right 360: dx =
    // -10 and dy = 10 give -45 + 180 = 135.
    if (dx < 0) radians += kAnglePi;
    else if (dy < 0) radians += kAngleTwoPi;
    return static_cast<int>(std::trunc(radians * kDialRadiansToDegrees));
}

/*
 * Paints the looks the picker popups have in common, using one-pixel strips and a small checker
 * brush. Colours are looked up in the application's Qt palette. The raised, sunken and
 * single-colour frames all go through one two-colour frame routine, and the cell frame chooses
 * among them by the cell's state. Nothing is stored here between calls, but the checker fill
 * leaves the caller's painter with its brush origin at (0, 0).
 */
#include "services/utility/PopupDrawing.h"

#include <QApplication>
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace popup {

QColor Color(SysColor which)
{
    // Read on each call, so a changed application palette shows at the next paint.
    const QPalette palette = QApplication::palette();
    switch (which) {
    case SysColor::BtnFace: return palette.color(QPalette::Button);
    case SysColor::BtnShadow: return palette.color(QPalette::Dark);
    case SysColor::BtnHighlight: return palette.color(QPalette::Light);
    case SysColor::Light3d: return palette.color(QPalette::Midlight);
    case SysColor::DkShadow3d: return palette.color(QPalette::Shadow);
    case SysColor::Window: return palette.color(QPalette::Base);
    case SysColor::BtnText: return palette.color(QPalette::ButtonText);
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return Qt::gray;
}

QRect ToQRect(const plat::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

void Draw3dRect(QPainter& painter, const plat::Rect& r, const QColor& topLeft, const QColor& bottomRight)
{
    if (r.IsEmpty()) return;
    // The top and left strips stop one pixel short, so the top-right and bottom-left corners take
    // the second colour. A 10 x 10 frame at 0 has its top strip on x 0 to 8 and its right strip on
    // x 9.
    painter.fillRect(QRect(r.left, r.top, r.Width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left, r.top, 1, r.Height() - 1), topLeft);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), bottomRight);
    painter.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), bottomRight);
}

void DrawRaised(QPainter& painter, const plat::Rect& r)
{
    Draw3dRect(painter, r, Color(SysColor::BtnHighlight), Color(SysColor::BtnShadow));
}

void DrawSunken(QPainter& painter, const plat::Rect& r)
{
    Draw3dRect(painter, r, Color(SysColor::BtnShadow), Color(SysColor::BtnHighlight));
}

void FrameRect(QPainter& painter, const plat::Rect& r, const QColor& color) { Draw3dRect(painter, r, color, color); }

void FillHalftone(QPainter& painter, const plat::Rect& r)
{
    QImage checker(2, 2, QImage::Format_RGB32);
    const QColor face = Color(SysColor::BtnFace);
    const QColor light = Color(SysColor::BtnHighlight);
    checker.setPixelColor(0, 0, face);
    checker.setPixelColor(1, 1, face);
    checker.setPixelColor(1, 0, light);
    checker.setPixelColor(0, 1, light);
    QBrush brush(checker);
    // The fixed origin keeps separate fills in step: the four bands of a cell ring join into one
    // checkerboard, wherever each band starts.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(ToQRect(r), brush);
}

void DrawCellFrame(QPainter& painter, const plat::Rect& cell, bool hot, bool pressed, bool selected)
{
    // A cell from 0 to 18 has its ring from 1 to 17 and its inner rectangle from 3 to 15: bands
    // two pixels wide, inside the one-pixel frame.
    plat::Rect inner = cell;
    inner.Deflate(3, 3);
    plat::Rect ring = cell;
    ring.Deflate(1, 1);
    if (selected) {
        // Fill the ring only: top, bottom, left and right bands.
        const plat::Rect bands[] = {{ring.left, ring.top, ring.right, inner.top},
                                    {ring.left, inner.bottom, ring.right, ring.bottom},
                                    {ring.left, inner.top, inner.left, inner.bottom},
                                    {inner.right, inner.top, ring.right, inner.bottom}};
        for (const plat::Rect& band : bands) {
            if (hot) {
                painter.fillRect(ToQRect(band), Color(SysColor::BtnFace));
            } else {
                FillHalftone(painter, band);
            }
        }
        DrawSunken(painter, cell);
    } else if (hot) {
        if (pressed) {
            DrawSunken(painter, cell);
        } else {
            DrawRaised(painter, cell);
        }
    } else {
        FrameRect(painter, cell, Color(SysColor::BtnFace));
    }
}

} // namespace popup

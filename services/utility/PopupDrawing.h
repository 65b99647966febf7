#pragma once
// The looks the picker popups share: system colours, 3-D frames, the halftone "latched"
// fill and the cell looks of the grid popups.

#include "platform/gdi/Geometry.h"

#include <QColor>

class QPainter;
class QRect;

namespace popup {

enum class SysColor { BtnFace, BtnShadow, BtnHighlight, Light3d, DkShadow3d, Window, BtnText };
QColor Color(SysColor which);

// Qt rectangle of a rectangle whose right and bottom are exclusive.
QRect ToQRect(const plat::Rect& r);

// A 1-pixel frame: top and left in one colour, bottom and right in the other.
void Draw3dRect(QPainter& painter, const plat::Rect& r, const QColor& topLeft, const QColor& bottomRight);
void DrawRaised(QPainter& painter, const plat::Rect& r);
void DrawSunken(QPainter& painter, const plat::Rect& r);
// A 1-pixel frame in one colour.
void FrameRect(QPainter& painter, const plat::Rect& r, const QColor& color);
// The checkered fill of a latched button (button face and highlight).
void FillHalftone(QPainter& painter, const plat::Rect& r);

enum class CellLook { Plain, Hot, Selected };
// The ring of a grid cell around its inner rectangle (the cell inset by 3): plain,
// raised when hot (sunken while pressed), latched and sunken when selected (plain face
// while also hot).
void DrawCellFrame(QPainter& painter, const plat::Rect& cell, bool hot, bool pressed, bool selected);

} // namespace popup

#pragma once
// Bitmap 555 of this library: three 10-pixel images on the mask colour 0xFF0000 (blue)
// for a group's export state: 0 none of its templates chosen, 1 all, 2 some.

#include <QColor>
#include <QImage>

inline constexpr int kTemplImageWidth = 10;
inline constexpr int kTemplImageNone = 0;
inline constexpr int kTemplImageAll = 1;
inline constexpr int kTemplImageSome = 2;

QImage TemplateStateBitmap();
// A system colour (COLOR_BTNFACE...) of the Export Templates dialog's windows.
QColor TemplSystemColour(int index);
// Image index of the bitmap with the mask colour replaced by background.
QImage TemplateStateImage(int index, QColor background = Qt::transparent);

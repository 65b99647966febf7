#pragma once
// Bitmaps of the resource library Vlx, and their key colours turned into the colours of the
// current scheme (as the system's mapped bitmaps do).

#include "platform/com/ComBase.h"

#include <QColor>
#include <QImage>

#include <initializer_list>

// Bitmap id of Vlx; null when the library or the bitmap is missing.
QImage LoadVlxBitmap(UINT id);

struct ColorMapping {
    COLORREF from;
    QColor to;
};
// source with every pixel of a from colour replaced by its to colour.
QImage MapBitmapColors(const QImage& source, std::initializer_list<ColorMapping> map);

#pragma once
// The swatch pictures of the colour pickers ("QORCOLORS" 5000 and 5004): 12 x 12 pixel
// swatches of a colour table, 8 per row in table order, as Windows bitmap file images.

#include "services/utility/ColorTables.h"

#include <QByteArray>

inline constexpr int SwatchSize = 12;
inline constexpr int SwatchColumns = 8;

QByteArray ColorSwatchPicture(); // 96 x 60
QByteArray FillSwatchPicture();  // 96 x 96

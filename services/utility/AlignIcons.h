#pragma once
// The twelve 16 x 16 icons of the alignment picker (bitmap 5005): 4 columns (left,
// centre, right, justify) by 3 rows (top, centre, bottom), each showing lines of text
// placed as its cell's alignment.

#include <QImage>

inline constexpr int AlignIconSize = 16;

const QImage& AlignIcons(); // 64 x 48

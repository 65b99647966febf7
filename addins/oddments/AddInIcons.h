#pragma once
// The kinds' tool icon bitmaps: 16 x 15 cells side by side (the circle's four sub-types),
// light grey 0xC0C0C0 where the button face shows through.

#include <QImage>

#include <cstdint>

inline constexpr int kIconCellWidth = 16;
inline constexpr int kIconCellHeight = 15;
inline constexpr uint32_t kIconFaceColour = 0xC0C0C0; // COLORREF

// The bitmap with that resource id; a null image when the server has none.
const QImage& AddInIconBitmap(uint32_t id);

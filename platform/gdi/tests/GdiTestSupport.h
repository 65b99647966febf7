#pragma once
// Small helpers for the drawing-layer tests: white images and pixel probes.

#include "platform/gdi/GdiContext.h"

#include <QImage>

namespace gditest {

inline constexpr COLORREF kBlack = plat::RGB(0, 0, 0);
inline constexpr COLORREF kWhite = plat::RGB(255, 255, 255);

inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixel as a COLORREF-style 0xBBGGRR value.
inline COLORREF PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return plat::RGB(qRed(p), qGreen(p), qBlue(p));
}

// Sets up MM_ANISOTROPIC with 100 logical units to 100 x zoom device pixels.
inline void SetZoom(plat::GdiContext& dc, double zoom)
{
    dc.SetMapMode(plat::MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(static_cast<int>(1000 * zoom), static_cast<int>(1000 * zoom));
}

// The bounding box of pixels that are not white.
inline QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace gditest

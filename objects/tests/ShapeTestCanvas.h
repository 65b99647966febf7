#pragma once
// A white image to draw shapes on one unit to one pixel, and a document that answers the
// modes the shapes ask for, fills with the real utility component's patterns and maps
// document points to view pixels one to one.

#include "common/ComponentCreation.h"
#include "objects/tests/TestDocument.h"
#include "platform/com/ComPtr.h"
#include "objects/api/IPointList.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Red as the image holds it and as objects store it; black and white as the image holds them.
inline constexpr unsigned kPixelRed = 0xFF0000;
inline constexpr COLORREF kStoredRed = 0x0000FF;
inline constexpr unsigned kPixelBlack = 0x000000;
inline constexpr unsigned kPixelWhite = 0xFFFFFF;

class ShapeTestDocument : public TestDocument {
public:
    IUnknown* GetImageComponent() override
    {
        if (!utility) CreateUtilityComponent(utility.Put());
        return utility.Get();
    }
    HRESULT DocToClient(LONG* x, LONG* y) override { return x && y ? S_OK : E_FAIL; }
    plat::ComPtr<IUnknown> utility;
};

// A new global block holding the points.
inline plat::HGLOBAL PointsBlock(const std::vector<ShapePoint>& points)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, points.size() * sizeof(ShapePoint));
    std::memcpy(plat::GlobalLock(block), points.data(), points.size() * sizeof(ShapePoint));
    plat::GlobalUnlock(block);
    return block;
}

class ShapeCanvas {
public:
    explicit ShapeCanvas(int width = 120, int height = 120) : image(width, height, QImage::Format_RGB32) { Clear(); }
    void Clear(bool printing = false, QRgb background = qRgb(255, 255, 255))
    {
        dc.reset();
        image.fill(background);
        dc = plat::DeviceContext::ForImage(&image);
        dc->m_bPrinting = printing;
    }
    // The pixel as 0xRRGGBB, after the drawing has been flushed.
    unsigned Pixel(int x, int y)
    {
        dc.reset();
        const unsigned rgb = image.pixel(x, y) & 0xFFFFFF;
        dc = plat::DeviceContext::ForImage(&image);
        return rgb;
    }
    // Whether the image is still all white.
    bool Blank()
    {
        dc.reset();
        bool blank = true;
        for (int y = 0; y < image.height() && blank; ++y)
            for (int x = 0; x < image.width() && blank; ++x) blank = (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        dc = plat::DeviceContext::ForImage(&image);
        return blank;
    }

    QImage image;
    std::unique_ptr<plat::DeviceContext> dc;
};

// An expected pixel of a drawn image.
struct ExpectedPixel {
    int x;
    int y;
    unsigned rgb;
};

inline void ExpectPixels(ShapeCanvas& canvas, const std::vector<ExpectedPixel>& expected, const std::string& what)
{
    for (const ExpectedPixel& p : expected)
        EXPECT_EQ(canvas.Pixel(p.x, p.y), p.rgb) << what << " at (" << p.x << ", " << p.y << ")";
}

/*
 * Checks the guard that narrows a device context's clip for the length of a scope and puts the
 * earlier one back when it ends. The tests look at the clip in two ways: they read the clip region
 * from the context, and they paint a large area black and measure what arrived on the image. Guard
 * rectangles include their right and bottom pixels, unlike the half-open rectangles of
 * IntersectClipRect, so many expected values differ by one.
 */
#include "common/QorClipRect.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Paints the whole image black and returns the painted box.
QRect PaintedBox(DeviceContext& dc, QImage& image)
{
    image.fill(Qt::white);
    Brush black(RGB(0, 0, 0));
    // The region is larger than the images used here, so only the clip and the image edge limit
    // the paint. It is static because its address is used after the lambda has returned.
    dc.m_hDC->FillRgn(
        [] {
            static Region all;
            all.CreateRectRgn(0, 0, 1000, 1000);
            return &all;
        }(),
        &black);
    // The box starts empty and grows to hold each black pixel. It gives outer bounds only: gaps
    // inside a clip do not show, and an image without black gives an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(ClipRect, ClipsToTheRectangleWithItsRightAndBottomRowsAndRestoresNoClip)
{
    QImage image(200, 120, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    {
        CQorClipRect guard(dc.get(), 0, 0, 100, 50);
        // A QRect made from two points includes both, so this is 101 by 51 pixels.
        EXPECT_EQ(PaintedBox(*dc, image), QRect(QPoint(0, 0), QPoint(100, 50)));
    }
    Region probe;
    // 0 means that the context has no clip at all, which differs from a clip as large as the
    // image.
    EXPECT_EQ(dc->m_hDC->GetClipRgn(&probe), 0);
    EXPECT_EQ(PaintedBox(*dc, image), image.rect());
}

TEST(ClipRect, RestoresAnEarlierClipAndNestsByIntersection)
{
    QImage image(200, 120, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    // Covers the pixels 10 to 149 across and 10 to 99 down.
    dc->IntersectClipRect(10, 10, 150, 100);
    Region before;
    ASSERT_EQ(dc->m_hDC->GetClipRgn(&before), 1);
    {
        CQorClipRect outer(dc.get(), 0, 0, 100, 50);
        {
            CQorClipRect inner(dc.get(), 50, 20, 120, 80);
            // The inner guard alone would reach (120, 80); the outer one stops it at (100, 50).
            // When it ends, the outer guard's clip must be back, still cut by the first clip at
            // (10, 10).
            EXPECT_EQ(PaintedBox(*dc, image), QRect(QPoint(50, 20), QPoint(100, 50)));
        }
        EXPECT_EQ(PaintedBox(*dc, image), QRect(QPoint(10, 10), QPoint(100, 50)));
    }
    Region after;
    ASSERT_EQ(dc->m_hDC->GetClipRgn(&after), 1);
    EXPECT_TRUE(after.EqualRgn(&before));
}

TEST(ClipRect, ARectangleHoldingTheClipLeavesItAsItIs)
{
    // The clip: a rectangle, or two rectangles whose bounds are (10, 10) - (150, 100).
    const QRegion clips[] = {QRegion(10, 10, 140, 90), QRegion(10, 10, 40, 40) | QRegion(100, 60, 50, 40)};
    struct Case {
        Rect guard;
        bool narrows;
    };
    const Case cases[] = {
        {{0, 0, 199, 119}, false}, {{10, 10, 149, 99}, false}, // holds it, right and bottom rows included
        {{11, 10, 149, 99}, true}, {{10, 10, 148, 99}, true},  {{10, 10, 149, 98}, true}, // one pixel short
    };
    for (const QRegion& clip : clips)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(clip.rectCount()) + " " + std::to_string(c.guard.left) + "," +
                         std::to_string(c.guard.right) + "," + std::to_string(c.guard.bottom));
            QImage image(200, 120, QImage::Format_RGB32);
            auto dc = DeviceContext::ForImage(&image);
            Region before(clip);
            dc->SelectClipRgn(&before);
            {
                CQorClipRect guard(dc.get(), c.guard.left, c.guard.top, c.guard.right, c.guard.bottom);
                Region during;
                ASSERT_EQ(dc->m_hDC->GetClipRgn(&during), 1);
                const QRegion expected =
                    clip & QRegion(c.guard.left, c.guard.top, c.guard.Width() + 1, c.guard.Height() + 1);
                EXPECT_EQ(during.Pixels(), expected);
                // Checks the table itself: the expected region must differ from the clip in just
                // the cases marked as narrowing.
                EXPECT_EQ(during.Pixels() != clip, c.narrows);
                EXPECT_EQ(PaintedBox(*dc, image), expected.boundingRect());
            }
            Region after;
            ASSERT_EQ(dc->m_hDC->GetClipRgn(&after), 1);
            EXPECT_EQ(after.Pixels(), clip);
        }
}

TEST(ClipRect, InactiveGuardLeavesClippingAlone)
{
    QImage image(60, 60, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    {
        CQorClipRect guard(dc.get(), 0, 0, 10, 10, 15, 0, FALSE, 0, 0, FALSE);
        EXPECT_EQ(PaintedBox(*dc, image), image.rect());
    }
    Region probe;
    EXPECT_EQ(dc->m_hDC->GetClipRgn(&probe), 0);
}

TEST(ClipRect, LogicalUnitsAndRoundedCorners)
{
    QImage image(200, 200, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    // Comes before the extents, since GDI takes them into account only in a mapping mode that
    // allows scaling.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(200, 200);
    CQorClipRect guard(dc.get(), 10, 10, 60, 60, 15, 1, TRUE, 20, 20);
    const QRect box = PaintedBox(*dc, image);
    // Each logical unit is two pixels, so 10 becomes 20 and 60 becomes 120, with the last pixel
    // included.
    EXPECT_EQ(box, QRect(QPoint(20, 20), QPoint(120, 120)));
    EXPECT_EQ(image.pixel(21, 21) & 0xFFFFFF, 0xFFFFFFu); // the rounded top-left corner
    EXPECT_EQ(image.pixel(118, 21) & 0xFFFFFF, 0u);       // a square corner
}

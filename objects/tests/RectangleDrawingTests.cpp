/*
 * Draws a rectangle into a small image and reads single pixels back to check fill, border, shadow
 * and the document's display modes. The document supplies the component whose patterns fill the
 * area, and the device context paints into the fixture's image. Pixel closes that context, so a
 * test finishes drawing before its first reading and opens a new context if it wants to draw
 * again.
 */
#include "common/ComponentCreation.h"
#include "objects/CVlxRectObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A document that fills areas with the real utility component's patterns.
class PaintingDocument : public TestDocument {
public:
    IUnknown* GetImageComponent() override
    {
        // Created on first use and kept by the document. The caller gets a borrowed pointer, or
        // null if the creation failed.
        if (!utility) CreateUtilityComponent(utility.Put());
        return utility.Get();
    }
    plat::ComPtr<IUnknown> utility;
};

// Unit to pixel drawing into a white image: a red rectangle (10,10)-(50,40) with a
// one-unit black border.
class RectangleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<PaintingDocument>::Attach(new PaintingDocument());
        rect = NewObject<CVlxRectObjCo>();
        rect->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const plat::Rect area{10, 10, 50, 40};
        rect->SetRect(&area);
        const LONG line[4] = {1, 0, 0, 0};
        rect->SetLineStyle(line);
        // Stored colours have red in the lowest byte, while QRgb has it in the third, so 0x0000FF
        // here is read back as 0xFF0000.
        const LONG fill[3] = {0, 0x0000FF, 16};
        rect->SetFill(fill);
        image = QImage(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        dc = plat::DeviceContext::ForImage(&image);
    }

    QRgb Pixel(int x, int y)
    {
        // Ends painting before the image is read. Further calls are harmless, but drawing needs a
        // new context.
        dc.reset();
        return image.pixel(x, y) & 0xFFFFFF;
    }

    plat::ComPtr<PaintingDocument> document;
    plat::ComPtr<CVlxRectObjCo> rect;
    QImage image;
    // Declared after the image it paints into, so it is destroyed first.
    std::unique_ptr<plat::DeviceContext> dc;
};

TEST_F(RectangleDrawing, DrawsFillAndBorder)
{
    ASSERT_TRUE(document->GetImageComponent());
    ASSERT_EQ(rect->Draw(dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(Pixel(30, 25), 0xFF0000u); // QRgb: red
    EXPECT_EQ(Pixel(10, 25), 0x000000u); // left border
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
}

TEST_F(RectangleDrawing, FillOutModeLightensOnScreenAndPrintsNothing)
{
    document->workingMode = 1;
    document->fillOutMode = TRUE;
    ASSERT_EQ(rect->Draw(dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(Pixel(30, 25), 0xFFC0C0u);
    EXPECT_EQ(Pixel(10, 25), 0xC0C0C0u);

    // Wipes the screen drawing, so that white pixels below mean nothing was printed.
    image.fill(Qt::white);
    dc = plat::DeviceContext::ForImage(&image);
    dc->m_bPrinting = true;
    rect->Draw(dc.get(), nullptr, 0, 0);
    rect->PrintContent(dc.get(), nullptr, 0, 0);
    EXPECT_EQ(Pixel(30, 25), 0xFFFFFFu);
    EXPECT_EQ(Pixel(10, 25), 0xFFFFFFu);
}

TEST_F(RectangleDrawing, ShadowLiesBesideTheBody)
{
    rect->SetShadowStyle(kShadowLowerRight);
    rect->SetShadowOffset(4); // 18 units
    ASSERT_EQ(rect->PrintContent(dc.get(), nullptr, 0, 0), S_OK);
    ASSERT_EQ(rect->Draw(dc.get(), nullptr, 0, 0), S_OK);
    // The shadow spans (28,28) to (68,58), so (60,50) is past the body's corner at (50,40) and
    // (20,50) is left of the shadow.
    EXPECT_EQ(Pixel(60, 50), 0x000000u); // shadow only
    EXPECT_EQ(Pixel(30, 25), 0xFF0000u); // body over the shadow
    EXPECT_EQ(Pixel(20, 50), 0xFFFFFFu); // left of the shadow
}

TEST_F(RectangleDrawing, QuickViewDrawsOnlyTheOutline)
{
    document->quickView = TRUE;
    rect->SetPosition(10, 10, 50, 40);
    // E_FAIL does not mean an untouched image: the grey outline is drawn all the same.
    EXPECT_EQ(rect->Draw(dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(Pixel(10, 25), 0x808080u);
    EXPECT_EQ(Pixel(30, 25), 0xFFFFFFu);
}

} // namespace

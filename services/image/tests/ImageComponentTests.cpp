/*
 * Drives the image component through its COM interfaces, created by program id, and judges it by
 * return codes, reported rectangles and painted pixels. The fixture gives each test a fresh
 * component and a white 200 x 200 canvas with a device context over it; Load feeds the component a
 * generated PNG and At reads a canvas pixel back. The picture's blue left half and red right half
 * show whether placement, clipping and transparency hit the right spot. The clip test draws on
 * pages of its own instead, one for each kind of target.
 */
#include "services/image/CQorImageComponent.h"

#include "common/QorClipRect.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "platform/tests/TestSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A picture of width x height at dpi, red with a blue left half, as PNG bytes.
QByteArray PictureBytes(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    // The halves split at width / 2, so a picture 40 wide is blue for x from 0 to 19 and red from
    // 20 to 39.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x) image.setPixelColor(x, y, QColor(0, 0, 255));
    // Qt keeps resolution in whole dots per metre, hence the rounding: 96 / 0.0254 is 3779.5 and
    // becomes 3780, which reads back as 96.01 dpi.
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    // PNG loses nothing, so the tests may compare colours exactly after decoding.
    return vlxtest::EncodePicture(image, "PNG");
}

class ImageComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The component is looked up by program id next, so the module has to be registered first.
        VlxServerModule().RegisterInProcess();
        ASSERT_EQ(plat::com::CreateInstanceByProgId("Karvatek.ImageComponent", IID_IQorImage, image.PutVoid()), S_OK);
        canvas.fill(Qt::white);
        dc = plat::DeviceContext::ForImage(&canvas);
    }
    void Load(int width, int height, int dpi)
    {
        const QByteArray bytes = PictureBytes(width, height, dpi);
        // A failed ASSERT leaves only this helper; the calling test would carry on without the
        // picture.
        ASSERT_EQ(image->LoadImageMemory(bytes.constData(), static_cast<long>(bytes.size())), S_OK);
    }
    QColor At(int x, int y)
    {
        // Drawing may still be pending in the context, so it is flushed before the canvas is read
        // behind its back.
        dc->m_hDC->Flush();
        return canvas.pixelColor(x, y);
    }

    plat::ComPtr<IQorImage> image;
    QImage canvas{200, 200, QImage::Format_RGB32};
    // Members are destroyed in reverse order, so the context goes before the canvas whose address
    // it was given.
    std::unique_ptr<plat::DeviceContext> dc;
};

TEST_F(ImageComponentTest, CreatedByProgIdWithBothInterfaces)
{
    EXPECT_TRUE(image.As<IQorImageAcquire>(IID_IQorImageAcquire));
    EXPECT_FALSE(image->IsImageLoaded());
    // The odd start value proves that the failing calls still write their result: 0 x 0 for the
    // size and 96 x 96 for the resolution.
    plat::Size size{5, 5};
    EXPECT_EQ(image->GetImageSize(&size), E_FAIL);
    EXPECT_EQ(size, (plat::Size{0, 0}));
    EXPECT_EQ(image->GetImageResolution(&size), E_FAIL);
    EXPECT_EQ(size, (plat::Size{96, 96}));
}

TEST_F(ImageComponentTest, PlacedRectangleFollowsFitMode)
{
    Load(300, 150, 150);
    plat::Size size;
    ASSERT_EQ(image->GetImageSize(&size), S_OK);
    EXPECT_EQ(size, (plat::Size{300, 150}));

    plat::Rect placed;
    const plat::Rect big{0, 0, 5000, 5000};
    // Without a device context nothing can be painted, yet the call succeeds and reports the
    // placement. 300 x 150 pixels at 150 dpi are 2 x 1 inches, which at 1270 units an inch gives
    // 2540 x 1270.
    EXPECT_EQ(image->DrawImage(nullptr, nullptr, &big, nullptr, QOR_FIT_NATURAL, 0, &placed), S_OK);
    EXPECT_EQ(placed, (plat::Rect{0, 0, 2540, 1270}));

    const plat::Rect box{0, 0, 1000, 1000};
    // Width limits the scale here: 300 grows to 1000 and 150 to 500. The 500 units left over are
    // shared, 250 above and 250 below.
    image->DrawImage(nullptr, nullptr, &box, nullptr, QOR_FIT_ASPECT, 0, &placed);
    EXPECT_EQ(placed, (plat::Rect{0, 250, 1000, 750}));
}

TEST_F(ImageComponentTest, DrawsFittedIntoTheBoxOnly)
{
    Load(40, 20, 96);
    const plat::Rect box{10, 10, 110, 110};
    ASSERT_EQ(image->DrawImage(dc.get(), nullptr, &box, nullptr, QOR_FIT_ASPECT, 0, nullptr), S_OK);
    // 100 x 50 pixels moved down by 25: blue left half, red right half.
    EXPECT_EQ(At(20, 60), QColor(0, 0, 255));
    EXPECT_EQ(At(100, 60), QColor(255, 0, 0));
    // Both points lie inside the box but outside the picture, which covers y from 35 to 85.
    EXPECT_EQ(At(60, 20), QColor(Qt::white));
    EXPECT_EQ(At(60, 100), QColor(Qt::white));
}

TEST_F(ImageComponentTest, ClipThatMissesDrawsNothingButReportsPlacement)
{
    Load(40, 20, 96);
    const plat::Rect box{0, 0, 100, 100};
    // This clip does not touch the box at all, so the canvas must stay white while the placement
    // is still reported in full.
    const plat::Rect clip{150, 150, 160, 160};
    plat::Rect placed;
    image->DrawImage(dc.get(), nullptr, &box, &clip, QOR_FIT_STRETCH, 0, &placed);
    EXPECT_EQ(placed, box);
    EXPECT_EQ(At(50, 50), QColor(Qt::white));

    const plat::Rect half{0, 0, 100, 50};
    image->DrawImage(dc.get(), nullptr, &box, &half, QOR_FIT_STRETCH, 0, nullptr);
    // The clip keeps the upper half of the box. Both points are in the red half of the picture,
    // but only the first is above the clip's lower edge at 50.
    EXPECT_EQ(At(75, 25), QColor(255, 0, 0));
    EXPECT_EQ(At(75, 75), QColor(Qt::white));
}

TEST_F(ImageComponentTest, PictureStaysInsideTheContextsClipOnEveryTarget)
{
    enum class Target { Image, PaintDevice, ActivePainter };
    struct Case {
        const char* name;
        Target target;
        int zoomOut; // logical units per device pixel
    };
    const Case cases[] = {{"image", Target::Image, 1},
                          {"paint device", Target::PaintDevice, 1},
                          {"active painter", Target::ActivePainter, 1},
                          {"image zoomed out", Target::Image, 2}};
    Load(40, 20, 96);
    for (const Case& c : cases) {
        QImage page(200, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        std::unique_ptr<QPainter> painter;
        std::unique_ptr<plat::DeviceContext> target;
        switch (c.target) {
        case Target::Image: target = plat::DeviceContext::ForImage(&page); break;
        case Target::PaintDevice: target = plat::DeviceContext::ForPaintDevice(&page); break;
        case Target::ActivePainter:
            // The caller owns this painter and it is already drawing on the page when the context
            // is made over it.
            painter = std::make_unique<QPainter>(&page);
            target = plat::DeviceContext::ForPainter(painter.get());
            break;
        }
        ASSERT_TRUE(target) << c.name;
        const int z = c.zoomOut;
        if (z != 1) {
            // A window extent of z against a viewport extent of 1 makes z logical units one pixel.
            // With z = 2 the box of 400 x 400 units still covers the 200 x 200 page.
            target->SetMapMode(plat::MM_ANISOTROPIC);
            target->SetWindowExt(z, z);
            target->SetViewportExt(1, 1);
        }
        const plat::Rect box{0, 0, 200 * z, 200 * z};
        // Declared outside the guard's block, because the pixel check needs the region after the
        // guard is gone.
        plat::Region clip;
        {
            // Rounded corners: the picture must follow the region, not its bounding box.
            CQorClipRect guard(target.get(), 50 * z, 60 * z, 150 * z, 140 * z, 15, 15, TRUE, 40 * z, 40 * z);
            // A result of 1 means that a clip region is set. Its points are compared with page
            // pixels below, so it must come in device units: in the zoomed case 100 to 300 logical
            // units are pixels 50 to 150.
            ASSERT_EQ(target->m_hDC->GetClipRgn(&clip), 1) << c.name;
            // This point is 2 pixels in from the corner of the bounding box at 50,60, so a region
            // without rounded corners would contain it and the test would prove nothing.
            ASSERT_FALSE(clip.PtInRegion(52, 62)) << c.name;
            image->DrawImage(target.get(), nullptr, &box, nullptr, QOR_FIT_STRETCH, 0, nullptr);
            // Washed drawing goes over the plain drawing under the same clip, so a spill from
            // either one shows up in the pixel check.
            image->DrawImageWashed(target.get(), nullptr, &box, nullptr, QOR_FIT_STRETCH, 0, nullptr, 1);
        }
        // The order matters: pending drawing is flushed, the context is released, and only then is
        // the painter it was made from ended. After that the page can be read.
        target->m_hDC->Flush();
        target.reset();
        if (painter) painter->end();

        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if (!clip.PtInRegion(x, y)) {
                    ASSERT_EQ(page.pixelColor(x, y), QColor(Qt::white))
                        << c.name << ": outside the clip at " << x << "," << y;
                }
            }
        // One point in each half of the picture, both inside the clip. Without them a component
        // that painted nothing would pass the check above.
        EXPECT_NE(page.pixelColor(60, 100), QColor(Qt::white)) << c.name;
        EXPECT_NE(page.pixelColor(140, 100), QColor(Qt::white)) << c.name;
    }
}

TEST_F(ImageComponentTest, TransparentColourIsLeftUnpainted)
{
    Load(40, 20, 96);
    canvas.fill(QColor(0, 255, 0));
    // The first argument turns transparency on or off. The colour given here must not survive the
    // next call, which replaces it.
    image->SetTransparent(0, 0x123456);
    image->SetTransparent(1, 0xFF0000); // blue
    const plat::Rect box{0, 0, 100, 100};
    image->DrawImage(dc.get(), nullptr, &box, nullptr, QOR_FIT_STRETCH, 0, nullptr);
    // The 40 pixels are stretched to 100, so the blue half covers x from 0 to 49 and the green
    // canvas shows through there.
    EXPECT_EQ(At(20, 50), QColor(0, 255, 0));
    EXPECT_EQ(At(80, 50), QColor(255, 0, 0));

    // Turning transparency off keeps the colour for the next time it is turned on.
    image->SetTransparent(0, 0x0000FF);
    image->DrawImage(dc.get(), nullptr, &box, nullptr, QOR_FIT_STRETCH, 0, nullptr);
    EXPECT_EQ(At(20, 50), QColor(0, 0, 255));
}

TEST_F(ImageComponentTest, WashedDrawingIsPaleAndKeepsTransparency)
{
    Load(40, 20, 96);
    canvas.fill(QColor(0, 255, 0));
    image->SetTransparent(1, 0xFF0000);
    const plat::Rect box{0, 0, 100, 100};
    image->DrawImageWashed(dc.get(), nullptr, &box, nullptr, QOR_FIT_STRETCH, 0, nullptr, 1);
    EXPECT_EQ(At(20, 50), QColor(0, 255, 0));
    const QColor pale = At(80, 50);
    // Pure red has no green or blue in it, so high values in both show that it was mixed towards
    // white.
    EXPECT_GT(pale.green(), 180);
    EXPECT_GT(pale.blue(), 180);
    // The held picture is unchanged.
    image->SetTransparent(0, 0);
    // With 0 as the last argument the same call paints the plain colours, so the earlier washing
    // did not touch the picture that is held.
    image->DrawImageWashed(dc.get(), nullptr, &box, nullptr, QOR_FIT_STRETCH, 0, nullptr, 0);
    EXPECT_EQ(At(80, 50), QColor(255, 0, 0));
}

TEST_F(ImageComponentTest, LoadFailuresAndSaving)
{
    const char junk[] = "junk";
    EXPECT_EQ(image->LoadImageMemory(junk, 4), E_FAIL);
    // No bytes at all is a request for no picture, not a failure.
    EXPECT_EQ(image->LoadImageMemory(nullptr, 0), S_OK);
    EXPECT_FALSE(image->IsImageLoaded());
    EXPECT_EQ(image->LoadImageFile("/no/such/file.bmp"), E_FAIL);
    EXPECT_EQ(image->SaveImageFile("/tmp/x.bmp", QOR_IMAGE_FORMAT_BMP, 0, 0), E_FAIL);

    Load(30, 10, 96);
    const std::string dir = vlxtest::MakeTempDir();
    for (long format : {QOR_IMAGE_FORMAT_BMP, QOR_IMAGE_FORMAT_JPEG}) {
        const std::string path = dir + (format == QOR_IMAGE_FORMAT_BMP ? "/p.bmp" : "/p.jpg");
        ASSERT_EQ(image->SaveImageFile(path.c_str(), format, 24, 2), S_OK);
        plat::ComPtr<IQorImage> other;
        // A second component reads the file, so the size cannot come from the picture the first
        // one still holds.
        ASSERT_EQ(plat::com::CreateInstanceByProgId("Karvatek.ImageComponent", IID_IQorImage, other.PutVoid()), S_OK);
        ASSERT_EQ(other->LoadImageFile(path.c_str()), S_OK);
        plat::Size size;
        other->GetImageSize(&size);
        EXPECT_EQ(size, (plat::Size{30, 10}));
    }
    // The 30 x 10 picture is still held at this point; a load that fails drops it.
    EXPECT_EQ(image->LoadImageFile(nullptr), E_FAIL);
    EXPECT_FALSE(image->IsImageLoaded());
}

TEST_F(ImageComponentTest, AdjustmentsNeedAPicture)
{
    EXPECT_EQ(image->ChangeBrightness(100), E_FAIL);
    EXPECT_EQ(image->ConvertToGrayscale(), E_FAIL);
    EXPECT_EQ(image->CreateImagePalette(dc.get()), nullptr);
    Load(8, 8, 96);
    // The calls work on the same picture one after the other, so the dithering at the end starts
    // from an image already reduced to one bit.
    EXPECT_EQ(image->ChangeBrightness(200), S_OK);
    EXPECT_EQ(image->ApplyEffect(), S_OK);
    EXPECT_EQ(image->ChangeColorDepth(1), S_OK);
    EXPECT_EQ(image->ConvertToDitheredMonochrome(), S_OK);
    plat::HPALETTE palette = image->CreateImagePalette(dc.get());
    ASSERT_NE(palette, nullptr);
    EXPECT_GE(palette->GetEntryCount(), 1);
    // The palette belongs to the caller, who has to delete it.
    plat::DeleteObject(palette);
}

} // namespace

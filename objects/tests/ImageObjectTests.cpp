/*
 * Tests image objects that hold their picture as encoded bytes: where the picture lands in the
 * rectangle, how setting the block affects it, and how it is stored, printed and copied. The
 * fixture's images share one PaletteDocument, so a test can see which image handed over the
 * palette last. Pictures are made in memory by Png, given with Give and read back with BytesOf, so
 * most checks are plain byte comparisons.
 */
#include "objects/CVlxImageObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/FifoWithoutWriter.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The palette image the objects hand over, kept with a reference as the document does.
class PaletteDocument : public TestDocument {
public:
    HRESULT SetPaletteImage(IUnknown* image) override
    {
        palette = plat::ComPtr<IUnknown>(image);
        return S_OK;
    }
    plat::ComPtr<IUnknown> palette;
};

// A PNG of width x height red pixels at dpi dots per inch.
std::vector<uint8_t> Png(int width, int height, int dpi)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // PNG resolution is kept in dots per metre, and an inch is 0.0254 m. Adding 0.5 rounds before
    // the cast truncates: 96 dpi gives 3779.53, stored as 3780.
    picture.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    picture.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    const QByteArray bytes = vlxtest::EncodePicture(picture, "PNG");
    return {bytes.begin(), bytes.end()};
}

class ImageObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<PaletteDocument>::Attach(new PaletteDocument());
        image = NewImage();
    }

    // Needs the fixture's document, so SetUp creates that first.
    plat::ComPtr<CVlxImageObjCo> NewImage()
    {
        auto object = NewObject<CVlxImageObjCo>();
        object->SetKind(kKindImage);
        object->SetDocument(static_cast<IFileComponent*>(document.Get()));
        return object;
    }

    void Give(CVlxImageObjCo* object, const std::vector<uint8_t>& bytes)
    {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(object->SetImageBytes(bytes.data(), static_cast<LONG>(bytes.size())), S_OK);
    }

    std::vector<uint8_t> BytesOf(CVlxImageObjCo* object)
    {
        void* data = nullptr;
        LONG size = 0;
        // A failed call and an object without a picture both give an empty vector, so callers
        // cannot tell them apart.
        if (FAILED(object->GetImageBytes(&data, &size))) return {};
        std::vector<uint8_t> bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        // The block belongs to the caller and is freed once its bytes are copied.
        plat::TaskMemFree(data);
        return bytes;
    }

    plat::ComPtr<PaletteDocument> document;
    plat::ComPtr<CVlxImageObjCo> image;
};

TEST_F(ImageObject, PictureAreaFollowsTheFit)
{
    Give(image.Get(), Png(200, 100, 100));
    LONG cx = 0, cy = 0, dpiX = 0;
    image->GetImageSize(&cx, &cy);
    image->GetImageResolution(&dpiX, nullptr);
    ASSERT_EQ(cx, 200);
    ASSERT_EQ(cy, 100);
    ASSERT_EQ(dpiX, 100);

    struct Case {
        int16_t fit;
        plat::Rect rect;
        plat::Rect covered;
    };
    // At 100 dpi the picture is 2 by 1 inches, and the first row shows 1270 units to an inch. Fit
    // 0 keeps that size, fit 1 fills the rectangle, and fit 2 keeps the 2:1 shape. In a 1000 by
    // 200 rectangle fit 2 gives a width of 400, and the remaining 600 are split into 300 on either
    // side. In 400 by 1000 the height is 200, with 400 above and below.
    const Case cases[] = {
        {0, {0, 0, 5000, 5000}, {0, 0, 2540, 1270}},
        {0, {0, 0, 1000, 5000}, {0, 0, 1000, 1270}}, // cut to the rectangle
        {1, {10, 20, 300, 400}, {10, 20, 300, 400}},
        {2, {0, 0, 1000, 200}, {300, 0, 700, 200}}, // wider: centred across
        {2, {0, 0, 400, 1000}, {0, 400, 400, 600}}, // taller: centred down
        {2, {0, 0, 200, 100}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        image->SetImageStyle(c.fit);
        image->SetRect(&c.rect);
        EXPECT_EQ(image->PictureArea(), c.covered) << "fit " << c.fit;
    }
}

TEST_F(ImageObject, SettingTheBlockLoadsRemovesOrKeepsThePicture)
{
    const std::vector<uint8_t> png = Png(4, 4, 96);
    Give(image.Get(), png);
    // The block is read from the object first, so the members the test does not change keep their
    // current values.
    ImageBlock block;
    image->GetImageInfo(&block);

    // A path that does not exist is no error here: the call succeeds and the old picture stays.
    std::strcpy(block.path, "/nonexistent/picture.png");
    EXPECT_EQ(image->SetImageInfo(&block, TRUE), S_OK);
    EXPECT_EQ(BytesOf(image.Get()), png);

    // With an empty path the second argument decides: FALSE leaves the picture alone, TRUE removes
    // it.
    std::memset(block.path, 0, sizeof(block.path));
    EXPECT_EQ(image->SetImageInfo(&block, FALSE), S_OK);
    EXPECT_EQ(BytesOf(image.Get()), png);
    EXPECT_EQ(image->SetImageInfo(&block, TRUE), S_OK);
    EXPECT_TRUE(BytesOf(image.Get()).empty());

    Give(image.Get(), png);
    std::strcpy(block.path, "kept.png");
    // The clear request works even with FALSE, and it empties the path as well, although the block
    // just named kept.png.
    block.clearRequest = 1;
    EXPECT_EQ(image->SetImageInfo(&block, FALSE), S_OK);
    EXPECT_TRUE(BytesOf(image.Get()).empty());
    image->GetImageInfo(&block);
    EXPECT_EQ(block.path[0], '\0');
    // Starts at -1 so that the 0 below must have been written by the call.
    LONG cx = -1;
    image->GetImageSize(&cx, nullptr);
    EXPECT_EQ(cx, 0);

    // The request is carried out once: the block read back afterwards does not repeat it.
    EXPECT_EQ(block.clearRequest, 0);
    Give(image.Get(), png);
    block.fit = 1;
    EXPECT_EQ(image->SetImageInfo(&block, FALSE), S_OK);
    EXPECT_EQ(BytesOf(image.Get()), png);

    EXPECT_EQ(image->SetImageInfo(nullptr, TRUE), E_FAIL);
    EXPECT_EQ(image->SetImageBytes(nullptr, 4), E_FAIL);
    EXPECT_EQ(image->SetImageBytes(png.data(), 0), E_FAIL);
}

TEST_F(ImageObject, PathsThatAreNotRegularFilesAreRefusedWithoutWaiting)
{
    const std::vector<uint8_t> png = Png(4, 4, 96);
    Give(image.Get(), png);
    const FifoWithoutWriter fifo;
    // Opening a FIFO without a writer for reading would normally block, and /dev/zero has no end,
    // so reading either like a file could hang. Unlike a missing file, both must give E_FAIL.
    for (const std::string& path : {fifo.Path(), std::string("/dev/zero")}) {
        ImageBlock block;
        image->GetImageInfo(&block);
        std::strncpy(block.path, path.c_str(), sizeof(block.path) - 1);
        // Starts as S_OK so that the E_FAIL expected below can come from nowhere but the call.
        HRESULT result = S_OK;
        ASSERT_TRUE(fifo.FinishesPromptly([&] { result = image->SetImageInfo(&block, TRUE); })) << path;
        EXPECT_EQ(result, E_FAIL) << path;
        EXPECT_EQ(BytesOf(image.Get()), png) << path;
    }
}

TEST_F(ImageObject, RecordRoundTripsAndTheLastLoadedPictureIsThePalette)
{
    const std::vector<uint8_t> png = Png(8, 6, 96);
    Give(image.Get(), png);
    image->SetImageStyle(1);
    const std::vector<uint8_t> bytes = StoreRecord(static_cast<IObjComponent*>(image.Get()));
    // Picture length and bytes close the record.
    uint32_t count = 0;
    // The 4-byte length sits right before the picture, so it starts png.size() + 4 bytes from the
    // end. It is copied out because it need not be aligned.
    std::memcpy(&count, &bytes[bytes.size() - png.size() - 4], 4);
    EXPECT_EQ(count, png.size());

    auto loaded = NewImage();
    LoadRecord(static_cast<IObjComponent*>(loaded.Get()), bytes);
    EXPECT_EQ(BytesOf(loaded.Get()), png);
    EXPECT_EQ(StoreRecord(static_cast<IObjComponent*>(loaded.Get())), bytes);
    ASSERT_TRUE(document->palette);
    // Keeps the first palette object alive, so its address cannot be reused and the comparison
    // with the second one stays meaningful.
    plat::ComPtr<IUnknown> firstPalette = document->palette;

    auto second = NewImage();
    LoadRecord(static_cast<IObjComponent*>(second.Get()), bytes);
    EXPECT_NE(document->palette.Get(), firstPalette.Get());

    // A picture-less record leaves the palette where it was.
    auto empty = NewImage();
    const std::vector<uint8_t> none = StoreRecord(static_cast<IObjComponent*>(empty.Get()));
    auto third = NewImage();
    const plat::ComPtr<IUnknown> before = document->palette;
    LoadRecord(static_cast<IObjComponent*>(third.Get()), none);
    EXPECT_EQ(document->palette.Get(), before.Get());
}

TEST_F(ImageObject, TruncatedRecordFailsAndChangesNothing)
{
    const std::vector<uint8_t> png = Png(8, 6, 96);
    Give(image.Get(), png);
    const std::vector<uint8_t> bytes = StoreRecord(static_cast<IObjComponent*>(image.Get()));

    auto target = NewImage();
    const std::vector<uint8_t> other = Png(3, 3, 96);
    Give(target.Get(), other);
    // The target has a different picture, and its whole record is compared, so a partly applied
    // load would show in any stored value.
    const std::vector<uint8_t> before = StoreRecord(static_cast<IObjComponent*>(target.Get()));
    // The cuts end the data at three places: one byte short of the full picture, in the middle of
    // the 4-byte length, and 26 bytes ahead of that length.
    for (const size_t cut : {size_t{1}, png.size() + 2, png.size() + 30}) {
        const std::vector<uint8_t> shortened(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadRecord(static_cast<IObjComponent*>(target.Get()), shortened), plat::ArchiveException);
        EXPECT_EQ(StoreRecord(static_cast<IObjComponent*>(target.Get())), before) << "cut " << cut;
    }
}

TEST_F(ImageObject, FillOutPrintingDrawsThePictureOnlyWhenAsked)
{
    Give(image.Get(), Png(20, 20, 96));
    const plat::Rect area{0, 0, 40, 40};
    image->SetRect(&area);
    image->SetImageStyle(1);
    document->workingMode = 1;
    document->fillOutMode = TRUE;

    for (const int32_t flag : {0, 1}) {
        ImageBlock block;
        image->GetImageInfo(&block);
        block.printInFillOut = flag;
        // FALSE keeps the picture while the flag changes; the block's path is empty, so TRUE would
        // remove it.
        image->SetImageInfo(&block, FALSE);
        QImage page(40, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The inner scope destroys the device context before the page is read, so drawing on
            // the image has ended by then.
            auto dc = plat::DeviceContext::ForImage(&page);
            dc->m_bPrinting = true;
            ASSERT_EQ(image->Draw(dc.get(), nullptr, 0, 0), S_OK);
        }
        // Fit 1 stretches the picture over the whole area, so the centre pixel is enough to tell
        // red from untouched white. The mask drops the alpha byte that pixel() returns with the
        // colour.
        EXPECT_EQ(page.pixel(20, 20) & 0xFFFFFF, flag ? 0xFF0000u : 0xFFFFFFu) << "flag " << flag;
    }
}

TEST_F(ImageObject, CopyCarriesBlockAndBytes)
{
    const std::vector<uint8_t> png = Png(5, 5, 96);
    Give(image.Get(), png);
    image->SetImageStyle(0);
    auto copy = NewImage();
    ASSERT_EQ(copy->CopyFrom(static_cast<IObjComponent*>(image.Get()), FALSE), S_OK);
    EXPECT_EQ(BytesOf(copy.Get()), png);
    // Starts at -1 so that an output left unwritten is not mistaken for the expected 0.
    int16_t fit = -1;
    copy->GetImageStyle(&fit);
    EXPECT_EQ(fit, 0);
}

} // namespace

#include "common/ComponentCreation.h"
#include "objects/CVlxImageFieldCo.h"
#include "objects/ImageDownloader.h"
#include "objects/ImageFieldValue.h"
#include "objects/tests/ImageFieldHttpServer.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "services/image/IQorImage.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <future>

namespace {

using namespace std::chrono_literals;

std::vector<uint8_t> PngOf(QColor colour)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// Requests url and waits for the result to come in.
ImageDownloader::Result Await(ImageDownloader& downloader, const std::string& url)
{
    std::promise<void> done;
    ImageDownloader::Result first = downloader.Request(url, [&done] { done.set_value(); });
    if (first.status != ImageDownloader::Status::Pending) return first;
    EXPECT_EQ(done.get_future().wait_for(30s), std::future_status::ready);
    return downloader.Request(url);
}

class ImageFieldDownload : public ::testing::Test {
protected:
    ImageFieldHttpServer server;
};

TEST_F(ImageFieldDownload, ArrivesAndIsCached)
{
    const std::vector<uint8_t> png = PngOf(Qt::blue);
    server.Set("/pic.png", {"200 OK", png, {}, 0ms});
    ImageDownloader downloader;
    const ImageDownloader::Result result = Await(downloader, server.Url("/pic.png"));
    ASSERT_EQ(result.status, ImageDownloader::Status::Done) << result.error;
    EXPECT_EQ(*result.bytes, png);

    const ImageDownloader::Result again = downloader.Request(server.Url("/pic.png"));
    EXPECT_EQ(again.status, ImageDownloader::Status::Done);
    EXPECT_EQ(server.Hits("/pic.png"), 1);
}

TEST_F(ImageFieldDownload, RefusesOtherSchemesOversizeBodiesAndSlowServers)
{
    server.Set("/big", {"200 OK", std::vector<uint8_t>(4096, 'x'), {}, 0ms});
    server.Set("/slow", {"200 OK", PngOf(Qt::red), {}, 3000ms});
    server.Set("/away", {"302 Found", {}, "Location: file:///etc/hostname\r\n", 0ms});
    server.Set("/missing", {"404 Not Found", std::vector<uint8_t>{'n', 'o'}, {}, 0ms});
    ImageDownloader::Limits limits;
    limits.maxBytes = 1024;
    limits.timeout = 300ms;
    ImageDownloader downloader(limits);

    for (const char* refused : {"file:///etc/hostname", "gopher://127.0.0.1/x", "dict://127.0.0.1/", "/etc/hostname"}) {
        const ImageDownloader::Result result = downloader.Request(refused);
        EXPECT_EQ(result.status, ImageDownloader::Status::Failed) << refused;
    }
    // The slow address answers at once and fails once its time is up.
    const ImageDownloader::Result first = downloader.Request(server.Url("/slow"));
    EXPECT_EQ(first.status, ImageDownloader::Status::Pending);
    for (const char* path : {"/slow", "/big", "/away", "/missing"}) {
        const ImageDownloader::Result result = Await(downloader, server.Url(path));
        EXPECT_EQ(result.status, ImageDownloader::Status::Failed) << path;
        EXPECT_FALSE(result.bytes) << path;
    }
}

// A document whose field value for every record is the test's bytes.
class ValueDocument : public TestDocument {
public:
    HRESULT GetFieldBinary(IUnknown*, LONG, void** data, LONG* size) override
    {
        if (!data) return E_FAIL;
        *data = nullptr;
        if (size) *size = 0;
        if (value.empty()) return S_OK;
        *data = plat::TaskMemAlloc(value.size());
        std::memcpy(*data, value.data(), value.size());
        if (size) *size = static_cast<LONG>(value.size());
        return S_OK;
    }
    std::vector<uint8_t> value;
};

class ImageFieldDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<ValueDocument>::Attach(new ValueDocument());
        field = NewObject<CVlxImageFieldCo>();
        field->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const plat::Rect area{10, 10, 50, 40};
        field->SetRect(&area);
        const LONG block[4] = {1, 0, 0xFFFFFF, 0}; // stretched, path only
        field->SetImageFieldData(block);
    }

    // The colour in the middle of the field after drawing it into a white image.
    QRgb DrawnCentre()
    {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            auto dc = plat::DeviceContext::ForImage(&image);
            EXPECT_EQ(field->Draw(dc.get(), nullptr, 0, 0), S_OK);
        }
        return image.pixel(30, 25) & 0xFFFFFF;
    }

    ImageFieldHttpServer server;
    plat::ComPtr<ValueDocument> document;
    plat::ComPtr<CVlxImageFieldCo> field;
};

TEST_F(ImageFieldDrawing, AddressIsFetchedInFillInModeOnlyAndShownOnceArrived)
{
    plat::ComPtr<IQorImage> probe;
    ASSERT_EQ(CreateImageComponent(probe.Put()), S_OK);
    server.Set("/field.png", {"200 OK", PngOf(Qt::blue), {}, 0ms});
    const std::string url = server.Url("/field.png");
    document->value = ImageFieldValue{url, {}}.Compose(false);

    EXPECT_EQ(DrawnCentre(), 0xFFFFFFu);
    EXPECT_EQ(server.Hits("/field.png"), 0) << "design mode fetches nothing";

    document->workingMode = 1;
    EXPECT_EQ(DrawnCentre(), 0xFFFFFFu) << "painting does not wait for the picture";
    ASSERT_EQ(Await(ImageDownloader::Shared(), url).status, ImageDownloader::Status::Done);
    EXPECT_EQ(DrawnCentre(), 0x0000FFu);
    EXPECT_EQ(server.Hits("/field.png"), 1);
}

TEST_F(ImageFieldDrawing, StoredPictureIsDrawnFromTheTaggedValue)
{
    plat::ComPtr<IQorImage> probe;
    ASSERT_EQ(CreateImageComponent(probe.Put()), S_OK);
    const LONG block[4] = {1, 0, 0xFFFFFF, 1};
    field->SetImageFieldData(block);
    document->workingMode = 1;
    document->value = ImageFieldValue{"gone.png", PngOf(Qt::green)}.Compose(true);
    EXPECT_EQ(DrawnCentre(), 0x00FF00u);

    document->value = ImageFieldValue{"gone.png", {1, 2, 3}}.Compose(true); // bytes that do not decode
    EXPECT_EQ(DrawnCentre(), 0xFFFFFFu);
}

} // namespace

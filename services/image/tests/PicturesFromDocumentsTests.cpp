// Pictures named or carried by documents: only raster formats decode, only regular files
// are read, and the component says why a load failed.
#include "common/BackgroundPicture.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Server.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/FifoWithoutWriter.h"
#include "platform/tests/TestSupport.h"
#include "services/image/api/IQorImage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

std::string WriteFile(const std::string& path, const QByteArray& bytes)
{
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned to the caller.
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
    return path;
}

// Fixture with a fresh component, a red PNG on disk and an SVG that draws that PNG by its file
// address. The SVG is kept both as bytes and as a file, so tests can offer it to the component
// either way and see that neither it nor the file it names is shown.
class PicturesFromDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlxServerModule().RegisterInProcess();
        ASSERT_EQ(plat::com::CreateInstanceByProgId("Karvatek.ImageComponent", IID_IQorImage, image.PutVoid()), S_OK);
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        const std::string png = WriteFile(dir + "/red.png", vlxtest::EncodePicture(red, "PNG"));
        // A vector picture that draws a local raster file it names.
        svg = QByteArray(
                  "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                  "width='16' height='16'><image x='0' y='0' width='16' height='16' href='file://") +
              png.c_str() + "' xlink:href='file://" + png.c_str() + "'/></svg>";
        svgPath = WriteFile(dir + "/picture.svg", svg);
    }

    std::string LastError()
    {
        plat::ComPtr<IErrorSource> source;
        EXPECT_EQ(image->QueryInterface(IID_IErrorSource, source.PutVoid()), S_OK);
        char* message = nullptr;
        // A missing interface or a failed query gives "?", so it cannot pass for the empty text
        // that means no error.
        if (!source || FAILED(source->GetLastErrorInfo(&message, nullptr))) return "?";
        std::string text = message ? message : "";
        // The message is task memory handed over to the caller, so it is freed once its text has
        // been copied.
        plat::TaskMemFree(message);
        return text;
    }

    // A background record that shows the picture at path, embedded or linked.
    static BackgroundBlock PictureBackground(const std::string& path, bool embedded)
    {
        BackgroundBlock block = NewBackgroundBlock();
        block.kind = BackgroundBlock::kPicture;
        block.embedded = embedded ? 1 : 0;
        // At most size - 1 bytes are copied: a longer path is cut short, and the last byte stays
        // as NewBackgroundBlock set it.
        std::strncpy(block.picturePath, path.c_str(), sizeof block.picturePath - 1);
        return block;
    }

    // Made along with the fixture object, so each test has a folder of its own before SetUp writes
    // into it.
    const std::string dir = vlxtest::MakeTempDir();
    plat::ComPtr<IQorImage> image;
    QByteArray svg;
    std::string svgPath;
};

TEST_F(PicturesFromDocuments, EveryRasterFormatDecodesByItsContent)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Qt writes no GIF; this one is 1 x 1.
    const QByteArray gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    const std::pair<const char*, QByteArray> cases[] = {
        {"bmp", vlxtest::EncodePicture(picture, "BMP")},   {"png", vlxtest::EncodePicture(picture, "PNG")},
        {"jpeg", vlxtest::EncodePicture(picture, "JPEG")}, {"tiff", vlxtest::EncodePicture(picture, "TIFF")},
        {"ppm", vlxtest::EncodePicture(picture, "PPM")},   {"pgm", vlxtest::EncodePicture(picture, "PGM")},
        {"pbm", vlxtest::EncodePicture(picture, "PBM")},   {"xpm", vlxtest::EncodePicture(picture, "XPM")},
        {"webp", vlxtest::EncodePicture(picture, "WEBP")}, {"gif", gif},
    };
    for (const auto& [format, bytes] : cases) {
        // Empty bytes mean that Qt could not write this format. The test stops here, since the
        // component would not be at fault.
        ASSERT_FALSE(bytes.isEmpty()) << format;
        EXPECT_EQ(image->LoadImageMemory(bytes.constData(), static_cast<long>(bytes.size())), S_OK) << format;
        EXPECT_TRUE(image->IsImageLoaded()) << format;
        // A successful load must leave no error text behind.
        EXPECT_EQ(LastError(), "") << format;
        // A misleading name changes nothing: the bytes decide.
        const std::string path = WriteFile(dir + "/picture." + format + ".svg", bytes);
        EXPECT_EQ(image->LoadImageFile(path.c_str()), S_OK) << format;
    }
}

TEST_F(PicturesFromDocuments, VectorPicturesNamingOtherFilesLoadNothing)
{
    // The SVG is complete and the PNG it names exists, so the refusal is about the kind of picture
    // and not about a missing file.
    EXPECT_EQ(image->LoadImageMemory(svg.constData(), static_cast<long>(svg.size())), E_FAIL);
    EXPECT_FALSE(image->IsImageLoaded());
    EXPECT_EQ(LastError(), "picture bytes: not a supported raster picture");

    EXPECT_EQ(image->LoadImageFile(svgPath.c_str()), E_FAIL);
    EXPECT_FALSE(image->IsImageLoaded());
    // The message for a file names its path, while the one for memory says only "picture bytes".
    EXPECT_EQ(LastError(), "picture file " + svgPath + ": not a supported raster picture");

    // 40 bytes keep the whole PNG signature and header chunk, 33 bytes together. The format is
    // therefore recognised, and the message must call the picture damaged instead of unsupported.
    const QByteArray cutPng = vlxtest::EncodePicture(QImage(8, 8, QImage::Format_RGB32), "PNG").left(40);
    EXPECT_EQ(image->LoadImageMemory(cutPng.constData(), static_cast<long>(cutPng.size())), E_FAIL);
    // Only the start of the message is compared; what follows is left open.
    EXPECT_EQ(LastError().rfind("picture bytes: damaged png picture", 0), 0u) << LastError();

    BackgroundPicture stored;
    // An embedded background brings its picture bytes with it, so the SVG arrives here without any
    // file being opened.
    stored.SetFromStored(PictureBackground("picture.svg", true), {svg.begin(), svg.end()});
    ASSERT_TRUE(stored.Image());
    // The image component exists even though the picture was refused, so callers have to ask
    // whether one is loaded.
    EXPECT_FALSE(stored.Image()->IsImageLoaded());

    BackgroundPicture linked;
    // The linked background carries no bytes, only the path, so this covers the way through the
    // file.
    linked.SetFromCaller(PictureBackground(svgPath, false));
    ASSERT_TRUE(linked.Image());
    EXPECT_FALSE(linked.Image()->IsImageLoaded());
}

TEST_F(PicturesFromDocuments, PathsThatAreNotRegularFilesLoadNothingAndNeverWait)
{
    // Opening a pipe that has no writer normally blocks the reader, so a load that simply opened
    // the path would hang here.
    const FifoWithoutWriter fifo;
    // The pipe would never answer and /dev/zero would never end, so reading either one as a file
    // could not finish.
    for (const std::string& path : {fifo.Path(), std::string("/dev/stdin"), std::string("/dev/zero")}) {
        ASSERT_TRUE(fifo.FinishesPromptly([&] { image->LoadImageFile(path.c_str()); })) << path;
        EXPECT_FALSE(image->IsImageLoaded()) << path;
        // What standard input is depends on how the test was started, so its message is not
        // checked.
        if (path != "/dev/stdin") {
            EXPECT_EQ(LastError(), "picture file " + path + ": not a regular file");
        }

        // An embedded background reads the file's bytes into itself and a linked one only refers
        // to it; neither may wait or end up with a picture.
        for (const bool embedded : {true, false}) {
            BackgroundPicture background;
            ASSERT_TRUE(fifo.FinishesPromptly([&] { background.SetFromCaller(PictureBackground(path, embedded)); }))
                << path;
            ASSERT_TRUE(background.Image()) << path;
            EXPECT_FALSE(background.Image()->IsImageLoaded()) << path;
            // No bytes may have been collected before the path was refused.
            EXPECT_TRUE(background.PictureBytes().empty()) << path;
        }
    }
}

// An object without a picture asks for none (no path or an empty one): nothing is shown and
// no failure is reported, and an earlier failure is forgotten.
TEST_F(PicturesFromDocuments, NoPathShowsNoPictureAndReportsNothing)
{
    // A bare nullptr has a type of its own and could not share this list with a string, hence the
    // cast.
    for (const char* path : {static_cast<const char*>(nullptr), ""}) {
        // Each round first causes a real error, so the empty text below proves that it was cleared
        // and not just never set.
        ASSERT_EQ(image->LoadImageFile(svgPath.c_str()), E_FAIL);
        // The call still returns a failure code although it reports no message, so callers cannot
        // take the empty text for success.
        EXPECT_EQ(image->LoadImageFile(path), E_FAIL);
        EXPECT_FALSE(image->IsImageLoaded());
        EXPECT_EQ(LastError(), "") << (path ? "empty path" : "no path");
    }
}

} // namespace

// Pictures placed from the files objects write to ImageFileName, embedded raw when the
// page ends.

#include "export/tests/PdfTestFixture.h"
#include "platform/com/TaskMemory.h"

#include <QImage>
#include <QRegularExpression>

namespace {

// A bitmap file: the file header, a 40-byte header, the colour table and the rows as
// given (bottom row first, each padded to four bytes by the caller).
QByteArray Bitmap(int width, int height, int bits, const std::vector<uint32_t>& table, const QByteArray& rows)
{
    QByteArray info(40, '\0');
    // Stores the lowest byte first, as bitmap headers require: 40 becomes 28 00 00 00 in hex.
    auto put32 = [](QByteArray& a, int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) a[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(info, 0, 40);
    put32(info, 4, static_cast<uint32_t>(width));
    // A positive height declares the rows as stored bottom row first.
    put32(info, 8, static_cast<uint32_t>(height));
    info[12] = 1;
    info[14] = static_cast<char>(bits);
    put32(info, 20, static_cast<uint32_t>(rows.size()));
    put32(info, 32, static_cast<uint32_t>(table.size()));
    QByteArray colours;
    for (const uint32_t c : table) {
        QByteArray entry(4, '\0');
        // The table value 0xFF0000 lands as 00 00 FF 00, which a bitmap reads as blue, green, red
        // and an unused byte, so it means red.
        put32(entry, 0, c);
        colours += entry;
    }
    QByteArray head(14, '\0');
    head[0] = 'B';
    head[1] = 'M';
    // The rows begin at byte 54 without a colour table and at byte 62 with two colours.
    const int offset = 14 + 40 + static_cast<int>(colours.size());
    put32(head, 2, static_cast<uint32_t>(offset + rows.size()));
    put32(head, 10, static_cast<uint32_t>(offset));
    return head + info + colours + rows;
}

// Plays the part of an object that hands the filter a picture: it asks for a file name, fills that
// file and then exports an object that refers to it. A page must be open before PlacePicture is
// called, and PdfImagesList needs the finished file.
class PdfPictureTest : public PdfExportTest {
protected:
    // Writes bytes where the filter asks for the next picture and exports an image of
    // 1270 x 635 units; returns the picture's path.
    std::string PlacePicture(const QByteArray& bytes, LONG kind = 11, LONG phase = 0)
    {
        char* path = nullptr;
        EXPECT_EQ(m_filter->GetImageFileName(&path), S_OK);
        const std::string picture = path;
        plat::TaskMemFree(path);
        QFile file(QString::fromStdString(picture));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffered bytes, so the export below finds the whole picture on disk.
        file.close();
        FakeExportData data;
        data.SetRect(1270, 1270, 1270, 635)
            .Set(DISPID_EOD_ADDINSOBJECTID, 1)
            .Set(DISPID_EOD_IMAGESTYLE, 1)
            .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -1)
            .Set(DISPID_EOD_RECTBORDERSTYLE, 5);
        // Holds for unreadable pictures too: the filter reports them through its error source and
        // not through this result.
        EXPECT_EQ(Export(data, kind, phase), S_OK);
        return picture;
    }

    QString PdfImagesList() const
    {
        return QString::fromStdString(Run("pdfimages", {"-list", QString::fromStdString(m_path)}).second);
    }
};

TEST_F(PdfPictureTest, TwentyFourBitPictureIsWrittenTopRowFirstAsRgb)
{
    StartOnePage();
    // Bottom row: blue, green, red pixels; top row: white, black, grey (stored B, G, R).
    QByteArray rows = QByteArray::fromHex(
        "ff0000"
        "00ff00"
        "0000ff"
        "000000"
        "ffffff"
        "000000"
        "808080"
        "000000");
    // Each row has 9 bytes of pixels and 3 of padding. Of these 24 bytes only the 18 of the pixels
    // may reach the PDF.
    const std::string picture = PlacePicture(Bitmap(3, 2, 24, {}, rows));
    LONG result = 0;
    // The page is ended on its own here, not through Finish, to show that the picture's file is
    // gone before the document ends.
    ASSERT_EQ(m_filter->EndExportPage(&result), S_OK);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(picture)));
    ASSERT_EQ(m_filter->EndExportDoc(&result), S_OK);
    const std::string file = FileBytes();
    // 1270 x 635 units are 72 x 36 points. PDF measures from the bottom of the page, so the lower
    // edge lies at 841.89 - (1270 + 635) * 72 / 1270 = 733.89.
    EXPECT_NE(
        PageContent(file).find(
            "q\r\n72.000 733.890 72.000 36.000 re W n\r\n72.000 0 0 36.000 72.000 733.890 cm\r\n/im0 Do\r\nQ\r\n"),
        std::string::npos);
    EXPECT_NE(file.find("/XObject 8 0 R"), std::string::npos);
    EXPECT_NE(file.find("/im0 9 0 R\r\n"), std::string::npos);
    const std::string image =
        "/Name /im0\r\n/Width 3\r\n/Height 2\r\n/BitsPerComponent 8 \r\n/ColorSpace /DeviceRGB\r\n"
        "/Length 10 0 R\r\n>>\r\nstream\r\n";
    const size_t at = file.find(image);
    ASSERT_NE(at, std::string::npos);
    // White, black and grey come first, then the bottom row with each pixel turned from blue,
    // green, red into red, green, blue.
    EXPECT_EQ(QByteArray::fromStdString(file.substr(at + image.size(), 18)).toHex(),
              "ffffff000000808080"
              "0000ff00ff00ff0000");
    EXPECT_NE(file.find("10 0 obj\r\n18 \r\n"), std::string::npos);
    EXPECT_TRUE(PdfImagesList().contains(QRegularExpression("image\\s+3\\s+2\\s+rgb\\s+3\\s+8")));
    EXPECT_EQ(Run("qpdf", {"--check", QString::fromStdString(m_path)}).first, 0);
}

TEST_F(PdfPictureTest, PalettePictureCarriesItsPaletteAndOtherDepthsBecomeRgb)
{
    StartOnePage();
    // 8 bits, two colours: red and blue, one row of two pixels.
    PlacePicture(Bitmap(2, 1, 8, {0xFF0000, 0x0000FF}, QByteArray::fromHex("00010000")));
    // 32 bits: one pixel.
    PlacePicture(Bitmap(1, 1, 32, {}, QByteArray::fromHex("10203000")));
    // A JPEG saved under the bitmap's name.
    QImage photo(4, 4, QImage::Format_RGB32);
    photo.fill(Qt::green);
    // The file name still ends in .bmp, so the format has to be recognised from the bytes.
    PlacePicture(vlxtest::EncodePicture(photo, "JPG"), static_cast<LONG>(0x80000001u), 0);
    const std::string file = Finish();
    // The 1 is the highest palette index, not the number of colours; the palette itself is object
    // 11.
    EXPECT_NE(file.find("/BitsPerComponent 8\r\n/ColorSpace [ /Indexed /DeviceRGB 1 11 0 R ]"), std::string::npos);
    // The palette bytes are FF 00 00 for red and 00 00 FF for blue. The first four encode as rr<$!
    // and the last two, filled up with zeros, as !<3$!.
    EXPECT_NE(file.find("/Filter /ASCII85Decode\r\n>>\r\nstream\r\n" + std::string("rr<$!!<3$!~>") + "endstream"),
              std::string::npos);
    const QString list = PdfImagesList();
    EXPECT_TRUE(list.contains(QRegularExpression("image\\s+2\\s+1\\s+index")));
    EXPECT_TRUE(list.contains(QRegularExpression("image\\s+1\\s+1\\s+rgb")));
    EXPECT_TRUE(list.contains(QRegularExpression("image\\s+4\\s+4\\s+rgb")));
    EXPECT_EQ(Run("qpdf", {"--check", QString::fromStdString(m_path)}).first, 0);
}

TEST_F(PdfPictureTest, UnreadablePictureIsLeftOutAndKeepsTheCounter)
{
    StartOnePage();
    // The header promises two rows of 12 bytes, but only 2 bytes follow.
    PlacePicture(Bitmap(3, 2, 24, {}, QByteArray::fromHex("ff00")));
    char* next = nullptr;
    ASSERT_EQ(m_filter->GetImageFileName(&next), S_OK);
    // The number stays at 0, so the next picture takes the name of the one left out.
    EXPECT_TRUE(std::string(next).ends_with("_PDFFIMGS0.bmp"));
    plat::TaskMemFree(next);
    plat::ComPtr<IErrorSource> errors;
    ASSERT_EQ(m_filter->QueryInterface(IID_IErrorSource, errors.PutVoid()), S_OK);
    char* message = nullptr;
    errors->GetLastErrorInfo(&message, nullptr);
    EXPECT_NE(std::string(message).find("bitmap bits cut short"), std::string::npos);
    plat::TaskMemFree(message);
    const std::string file = Finish();
    // Neither a drawing operator nor an image resource may remain, since either would refer to an
    // image that was not embedded.
    EXPECT_EQ(PageContent(file), "");
    EXPECT_EQ(file.find("/XObject"), std::string::npos);
    EXPECT_EQ(Run("qpdf", {"--check", QString::fromStdString(m_path)}).first, 0);
}

} // namespace

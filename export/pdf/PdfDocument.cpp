/*
 * Writes a PDF front to back, handing out object numbers before the objects are written, so that
 * one object can refer to another that follows it. The calls run Start, then StartPage, content
 * and EndPage for each page, then Finish or Abandon. Record notes where each object begins in
 * m_xref, and Finish turns that into the cross-reference table. Fonts gather over the whole
 * document and are written in Finish, while pictures are written with the next page that ends
 * after they were placed.
 */
#include "export/pdf/PdfDocument.h"

#include "export/pdf/PdfNumbers.h"
#include "platform/core/CodePage.h"
#include "platform/core/LengthUnits.h"

#include <QFile>

namespace pdf {

namespace {

// The second line is a PDF comment of bytes above 127, by which programs can tell that the file is
// binary.
constexpr std::string_view kHead = "%PDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n";

std::string Num(int64_t v) { return std::to_string(v); }

// A document string: Windows-1252 bytes with the special characters escaped.
std::string InfoString(const std::string& utf8) { return EscapeStringText(plat::Utf8ToCodePage(utf8, 1252)); }

} // namespace

void PdfDocument::Reset()
{
    // Entry 0 heads the list of free objects, which the format marks with generation 65535 and
    // type f; real objects start at 1.
    m_xref.assign(1, {0, 65535, 'f'});
    m_nextObject = 1;
    m_pageObjects.clear();
    m_pageOpen = false;
    m_content.clear();
    m_fonts.Clear();
    m_pictures.clear();
    m_pictureCounter = 0;
}

bool PdfDocument::Start(const std::string& path, const std::string& producer, const std::string& creator)
{
    if (!m_file.Open(path)) return false;
    // Comes after the open, so a Start that cannot open its file leaves the lists and counters as
    // they were.
    Reset();
    m_file.Write(kHead);
    WriteObject("<<\r\n/Producer (" + InfoString(producer) + ")\r\n/Creator (" + InfoString(creator) + ")\r\n>>\r\n",
                1);
    WriteObject("[ /PDF /Text /ImageB /ImageC /ImageI ] \r\n", 4);
    // Numbers 1 to 4 are fixed: 2, the catalog, and 3, the page tree, are written only in Finish,
    // but each page already names 3 as its parent.
    m_nextObject = 5;
    return true;
}

int PdfDocument::TakeObjectNumbers(int count)
{
    // Only reserves numbers: with 5 next, a count of 2 returns 5 and leaves 7 next.
    const int first = m_nextObject;
    m_nextObject += count;
    return first;
}

void PdfDocument::Record(int number, int generation)
{
    if (number < 0) return;
    // Objects may be written out of number order, so the table grows to the highest number seen:
    // object 4 right after object 1 makes five entries, and those of 2 and 3 are filled when
    // Finish writes them.
    if (static_cast<size_t>(number) >= m_xref.size()) m_xref.resize(static_cast<size_t>(number) + 1);
    m_xref[static_cast<size_t>(number)] = {m_file.Offset(), generation, 'n'};
}

void PdfDocument::WriteObject(std::string_view text, int number, int generation)
{
    if (!IsOpen()) return;
    // Must come before the header is written, as the table needs the offset of the object's first
    // byte.
    Record(number, generation);
    m_file.Write(Num(number) + " " + Num(generation) + " obj\r\n");
    m_file.Write(text);
    // Follows the text directly, so the text has to bring its own line end.
    m_file.Write("endobj\r\n");
}

void PdfDocument::StartPage()
{
    if (!IsOpen()) return;
    // Taken at the start, so the page tree lists the pages in the order they were started,
    // whatever the order in which they are written.
    m_openPageObject = TakeObjectNumbers(1);
    m_pageObjects.push_back(m_openPageObject);
    m_pageOpen = true;
    m_content.clear();
}

std::string PdfDocument::MediaBox(int32_t pageWidth, int32_t pageHeight) const
{
    // Multiplied in 64 bits before dividing, so a large page does not overflow and only the
    // fraction of a point is lost.
    return "/MediaBox [ 0 0 " + Num(int64_t{pageWidth} * plat::kPointsPerInch / plat::kUnitsPerInch) + " " + Num(int64_t{pageHeight} * plat::kPointsPerInch / plat::kUnitsPerInch) +
           " ]\r\n";
}

// Leaves the resource dictionary open: EndPage may add the pictures to it and then closes it.
std::string PdfDocument::PageResources()
{
    std::string text = "/Resources << /ProcSet 4 0 R ";
    bool anyFont = false;
    for (size_t i = 0; i < m_fonts.Entries().size(); ++i) {
        FontListEntry& font = m_fonts.Entries()[i];
        // Done before the usage test, so a listed font gets its numbers even if this page does not
        // use it; it keeps them for later pages.
        if (font.firstObject < 0) font.firstObject = TakeObjectNumbers(font.ObjectCount());
        if (!font.usedOnPage) continue;
        if (!anyFont) text += "/Font << ";
        anyFont = true;
        text += "/F" + Num(static_cast<int64_t>(i)) + " " + Num(font.firstObject) + " 0 R ";
        // Cleared for the next page, so this text can be built only once a page.
        font.usedOnPage = false;
    }
    if (anyFont) text += ">> ";
    return text;
}

void PdfDocument::EndPage(int32_t pageNumber, int32_t pageWidth, int32_t pageHeight)
{
    if (!IsOpen() || !m_pageOpen) return;
    const int content = TakeObjectNumbers(2);
    WriteObject("<< /Length " + Num(content + 1) + " 0 R >>\r\nstream\r\n" + m_content + "endstream\r\n", content);
    WriteObject(Num(static_cast<int64_t>(m_content.size())) + " \r\n", content + 1);

    std::string page = "<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n" + PageResources();
    int pictureDictionary = 0;
    if (!m_pictures.empty()) {
        // Taken now because the page refers to the dictionary, whose own text is complete only
        // after the pictures have their numbers.
        pictureDictionary = TakeObjectNumbers(1);
        page += "/XObject " + Num(pictureDictionary) + " 0 R ";
    }
    page += ">>\r\n" + MediaBox(pageWidth, pageHeight) + "/Contents " + Num(content) + " 0 R\r\n>>\r\n";
    const bool known = pageNumber >= 1 && static_cast<size_t>(pageNumber) <= m_pageObjects.size();
    WriteObject(page, known ? m_pageObjects[static_cast<size_t>(pageNumber) - 1] : m_openPageObject);
    if (!m_pictures.empty()) WritePictures(pictureDictionary);
    m_pageOpen = false;
    m_content.clear();
}

void PdfDocument::PlacePicture(PdfImage image, std::string path)
{
    // The counter runs on across pages, so a name such as /im0 stays unique in the document.
    m_pictures.push_back({std::move(image), std::move(path), m_pictureCounter});
    ++m_pictureCounter;
}

void PdfDocument::WritePictures(int dictionaryNumber)
{
    std::string dictionary = "<<\r\n";
    for (const PlacedPicture& picture : m_pictures) {
        // The image is m and its length m + 1. A palette takes m + 2 and m + 3, so a mask is m + 4
        // with a palette and m + 2 without. The image is written with these references before the
        // numbers are taken, so the order of the steps must stay and nothing else may take a
        // number in between.
        const int m = TakeObjectNumbers(2);
        dictionary += "/im" + Num(picture.number) + " " + Num(m) + " 0 R\r\n";
        const bool indexed = picture.image.space == PdfImage::Space::Indexed;
        // The soft mask follows the picture's length and palette.
        const int mask = picture.image.alpha.empty() ? 0 : m + (indexed ? 4 : 2);
        WriteImageObject(picture, m, mask);
        WriteObject(Num(static_cast<int64_t>(picture.image.rows.size())) + " \r\n", m + 1);
        if (picture.image.space == PdfImage::Space::Indexed) {
            const int palette = TakeObjectNumbers(2);
            const std::string text = Ascii85Encode(picture.image.palette.data(), picture.image.palette.size());
            WriteObject("<<\r\n/Length " + Num(palette + 1) + " 0 R\r\n/Filter /ASCII85Decode\r\n>>\r\nstream\r\n" +
                            text + "endstream\r\n",
                        palette);
            // The length counts the encoded text, not the palette's own bytes.
            WriteObject(Num(static_cast<int64_t>(text.size())) + " \r\n", palette + 1);
        }
        if (mask != 0) WriteSoftMask(picture.image, TakeObjectNumbers(1));
        if (!picture.path.empty()) QFile::remove(QString::fromStdString(picture.path));
    }
    dictionary += ">>\r\n";
    WriteObject(dictionary, dictionaryNumber);
    m_pictures.clear();
}

void PdfDocument::WriteSoftMask(const PdfImage& image, int number)
{
    WriteObject("<<\r\n/Type /XObject\r\n/Subtype /Image\r\n/Width " + Num(image.width) + "\r\n/Height " +
                    Num(image.height) + "\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceGray\r\n/Length " +
                    Num(static_cast<int64_t>(image.alpha.size())) + "\r\n>>\r\nstream\r\n" +
                    std::string(image.alpha.begin(), image.alpha.end()) + "endstream\r\n",
                number);
}

void PdfDocument::WriteImageObject(const PlacedPicture& picture, int number, int mask)
{
    const PdfImage& image = picture.image;
    std::string head = "<<\r\n/Type /XObject\r\n/Subtype /Image\r\n/Name /im" + Num(picture.number) + "\r\n/Width " +
                       Num(image.width) + "\r\n/Height " + Num(image.height) + "\r\n";
    switch (image.space) {
    case PdfImage::Space::Gray:
        head += "/BitsPerComponent " + Num(image.bitsPerComponent) + "\r\n/ColorSpace /DeviceGray /Decode [0 1]\r\n";
        break;
    case PdfImage::Space::Indexed:
        // An indexed colour space names its highest index, not its count: 768 palette bytes are
        // 256 colours, which gives 255.
        head += "/BitsPerComponent " + Num(image.bitsPerComponent) + "\r\n/ColorSpace [ /Indexed /DeviceRGB " +
                Num(static_cast<int64_t>(image.palette.size() / 3) - 1) + " " + Num(number + 2) + " 0 R ]\r\n";
        break;
    case PdfImage::Space::Rgb: head += "/BitsPerComponent 8 \r\n/ColorSpace /DeviceRGB\r\n"; break;
    }
    if (mask != 0) head += "/SMask " + Num(mask) + " 0 R\r\n";
    head += "/Length " + Num(number + 1) + " 0 R\r\n>>\r\nstream\r\n";
    // The object is written in pieces instead of through WriteObject, so the rows need no copy in
    // a string; its offset therefore has to be recorded here, before the header.
    Record(number, 0);
    m_file.Write(Num(number) + " 0 obj\r\n");
    m_file.Write(head);
    m_file.Write(std::string_view(reinterpret_cast<const char*>(image.rows.data()), image.rows.size()));
    m_file.Write("endstream\r\nendobj\r\n");
}

bool PdfDocument::Finish(int32_t pageWidth, int32_t pageHeight)
{
    if (!IsOpen()) return false;
    WriteFonts(*this);
    std::string kids;
    for (const int page : m_pageObjects) kids += Num(page) + " 0 R ";
    WriteObject("<< \r\n/Type /Pages \r\n/Count " + Num(static_cast<int64_t>(m_pageObjects.size())) + " \r\n/Kids [ " +
                    kids + "]\r\n" + MediaBox(pageWidth, pageHeight) + ">>\r\n",
                3);
    WriteObject("<< \r\n/Type /Catalog \r\n/Pages 3 0 R \r\n>> \r\n", 2);

    // Read after the last object and before the table is written, as startxref must give the
    // table's first byte.
    const int64_t xref = m_file.Offset();
    std::string tail = "xref\r\n0 " + Num(static_cast<int64_t>(m_xref.size())) + "\r\n";
    tail.reserve(tail.size() + m_xref.size() * 20 + 128);
    for (const XrefEntry& e : m_xref) {
        char line[32];
        // The format demands entries of exactly 20 bytes: offset 1234 gives "0000001234 00000 n"
        // and a two-byte line end.
        std::snprintf(line, sizeof line, "%010lld %05d %c\r\n", static_cast<long long>(e.offset), e.generation, e.type);
        tail += line;
    }
    tail += "trailer\r\n<<\r\n/Size " + Num(static_cast<int64_t>(m_xref.size())) +
            "\r\n/Root 2 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n" + Num(xref) + "\r\n%%EOF";
    m_file.Write(tail);
    // Pictures placed after the last page ended were not embedded, but their files still have to
    // go.
    for (const PlacedPicture& picture : m_pictures)
        if (!picture.path.empty()) QFile::remove(QString::fromStdString(picture.path));
    m_pictures.clear();
    m_pageOpen = false;
    return m_file.Commit();
}

void PdfDocument::Abandon()
{
    m_file.Discard();
    m_pictures.clear();
    m_pageOpen = false;
}

} // namespace pdf

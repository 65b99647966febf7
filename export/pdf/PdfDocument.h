#pragma once
// The PDF file as it is written, front to back: the head, numbered objects with their byte
// offsets, pages with their content streams and pictures, and at the end the fonts, the page
// tree, the catalog, the cross-reference table and the trailer. Every object is written once,
// when it is complete; a stream's length is an object of its own written after it.

#include "export/common/ExportOutputFile.h"
#include "export/pdf/PdfFontList.h"
#include "export/pdf/PdfPicture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class PdfDocument {
public:
    // Opens the output and writes the head, the information dictionary (object 1) and the
    // procedure set (object 4); false when the file cannot be created.
    bool Start(const std::string& path, const std::string& producer, const std::string& creator);
    bool IsOpen() const { return m_file.IsOpen(); }
    bool IsPageOpen() const { return m_pageOpen; }

    void StartPage();
    // Writes the open page's content, its page object (at the number of the 1-based page
    // number when that page was started, else the open page's) and its pictures.
    void EndPage(int32_t pageNumber, int32_t pageWidth, int32_t pageHeight);
    // Writes the fonts, page tree, catalog and cross-reference table and puts the file in
    // place; false, keeping the earlier file, when any write failed.
    bool Finish(int32_t pageWidth, int32_t pageHeight);
    // Drops the file being written.
    void Abandon();

    // The page's content stream.
    void Append(std::string_view operators) { m_content.append(operators); }
    const std::string& Content() const { return m_content; }

    PdfFontList& Fonts() { return m_fonts; }
    // Numbers the pictures and their names ("/im" and the number).
    int PictureCounter() const { return m_pictureCounter; }
    // A picture placed on the page under the current counter, which advances; the file at
    // path is deleted once the picture is embedded.
    void PlacePicture(PdfImage image, std::string path);

    // Takes count object numbers; returns the first.
    int TakeObjectNumbers(int count);
    void WriteObject(std::string_view text, int number, int generation = 0);
    int64_t Offset() const { return m_file.Offset(); }

private:
    struct XrefEntry {
        int64_t offset = 0;
        int generation = 0;
        char type = 'n';
    };
    struct PlacedPicture {
        PdfImage image;
        std::string path; // the file the picture came from, removed once written; empty for none
        int number = 0;
    };

    void Reset();
    void Record(int number, int generation);
    std::string PageResources();
    void WritePictures(int dictionaryNumber);
    // mask: the number of the picture's soft mask, 0 for none.
    void WriteImageObject(const PlacedPicture& picture, int number, int mask);
    void WriteSoftMask(const PdfImage& image, int number);
    std::string MediaBox(int32_t pageWidth, int32_t pageHeight) const;

    ExportOutputFile m_file;
    std::vector<XrefEntry> m_xref;
    int m_nextObject = 1;
    std::vector<int> m_pageObjects;
    bool m_pageOpen = false;
    int m_openPageObject = 0;
    std::string m_content;
    PdfFontList m_fonts;
    std::vector<PlacedPicture> m_pictures;
    int m_pictureCounter = 0;
};

// Writes the font list's fonts that have object numbers (the first step of finishing).
void WriteFonts(PdfDocument& document);

} // namespace pdf

#pragma once
// One HTML page being written: the filter's document settings, the page's head and tail,
// the numbering of DIVs and pictures, and the picture file names.
//
// The page goes to a temporary file beside FileName that End renames over it only when
// every write succeeded, so a failed export leaves an earlier file as it was.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

namespace html {

class HtmlDocument {
public:
    HtmlDocument();
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // 0 HTML 3.2, 1 HTML 4.0 with the browser check, any other no document type.
    void SetVersion(int32_t version) { m_version = version; }
    // 0 writes the character-set line and (with version 1) the browser check.
    void SetBrowser(int32_t browser) { m_browser = browser; }
    void SetFileName(std::string path) { m_fileName = std::move(path); }
    void SetProgramName(std::string name) { m_programName = std::move(name); }
    void SetBackgroundColour(int32_t colorref);

    // Opens the page and writes its head; false when the file cannot be made.
    bool Start();
    // Writes the tail and puts the page in place; false (the old file kept) when any
    // write failed.
    bool End();
    bool IsOpen() const { return m_file != nullptr; }
    void Write(std::string_view text);

    const std::string& Title() const { return m_title; }
    int32_t Version() const { return m_version; }

    // The path the next picture is to be saved to, in the folder FileName's base name plus
    // "_Files" beside the page (made when missing). The same path until a picture is placed.
    std::string ImageFileName();
    // The page's reference to that picture, relative to the page.
    const std::string& PictureReference() const { return m_pictureReference; }
    void PicturePlaced() { ++m_pictureCounter; }
    // The number of the next DIV (Div1, Div2, ... through the life of the filter).
    int32_t NextDivNumber() { return m_divCounter++; }

private:
    void WriteHead();

    int32_t m_version = 1;
    int32_t m_browser = 0;
    std::string m_fileName;
    std::string m_programName;
    std::string m_title;
    std::string m_pictureReference;
    int32_t m_divCounter = 1;
    int32_t m_pictureCounter = 1;
    int32_t m_backgroundColour = 0;
    bool m_backgroundSet = false;
    std::unique_ptr<QSaveFile> m_file;
    bool m_writeFailed = false;
};

} // namespace html

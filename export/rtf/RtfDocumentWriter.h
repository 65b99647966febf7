#pragma once
// The frame of an RTF file: the header, one section per page, the body collected in memory
// and the font and colour tables written in front of it when the document ends. The file is
// written to a temporary file beside the target and renamed over it only when every write
// succeeded, so a failed export leaves the earlier file as it was.

#include "export/rtf/RtfDocumentTables.h"

#include <cstdint>
#include <memory>
#include <string>

class ExportOutputFile;

namespace richlet {

struct RtfPageSetup {
    int32_t currentPage = 0;       // 1-based; pages after the first begin a new section
    int32_t width = 0, height = 0; // units
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
};

class RtfDocumentWriter {
public:
    RtfDocumentWriter();
    ~RtfDocumentWriter();

    // Opens the temporary file beside path and writes the header naming codePage; false
    // (and still closed) when the file cannot be made.
    bool Start(const std::string& path);
    bool IsOpen() const;
    void StartPage(const RtfPageSetup& page);
    void EndPage();
    // Writes the tables, the body and the closing brace and renames the file over the
    // target; false, with the target untouched, when any write failed. Closed afterwards.
    bool End();
    // Drops the temporary file without touching the target.
    void Abandon();

    std::string& Body() { return m_body; }
    RtfDocumentTables& Tables() { return m_tables; }

private:
    std::unique_ptr<ExportOutputFile> m_file;
    std::string m_body;
    RtfDocumentTables m_tables;
};

// The document's code page the header names.
inline constexpr uint32_t kRtfDocumentCodePage = 936;

// "{\rtf1\ansi\ansicpg936\uc2 \deff15\deflang1033\deflangfe2052" CR LF, whatever the locale:
// every font an object brings names its character set (RtfObjectMerge.h), so the code page
// of its text never depends on this one.
std::string RtfHeader();

} // namespace richlet

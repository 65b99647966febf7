/*
 * Puts an RTF file together in order: Start writes the header, the page calls and other writers
 * add to the body in memory, and End writes the tables between the two, since the fonts and
 * colours in use are known only then. End and Abandon both close the file and free the body, while
 * the tables keep their entries.
 */
#include "export/rtf/RtfDocumentWriter.h"

#include "export/rtf/RtfUnits.h"

#include "export/common/ExportOutputFile.h"

namespace richlet {

std::string RtfHeader()
{
    return "{\\rtf1\\ansi\\ansicpg" + std::to_string(kRtfDocumentCodePage) +
           "\\uc2 \\deff15\\deflang1033\\deflangfe2052\r\n";
}

// Defined here, where ExportOutputFile is complete, because the unique_ptr must be able to delete
// it.
RtfDocumentWriter::RtfDocumentWriter() = default;
RtfDocumentWriter::~RtfDocumentWriter() = default;

bool RtfDocumentWriter::Start(const std::string& path)
{
    if (path.empty()) return false;
    auto file = std::make_unique<ExportOutputFile>();
    if (!file->Open(path)) return false;
    file->Write(RtfHeader());
    m_file = std::move(file);
    m_body.clear();
    return true;
}

bool RtfDocumentWriter::IsOpen() const { return m_file != nullptr; }

void RtfDocumentWriter::StartPage(const RtfPageSetup& page)
{
    // The cast turns a negative page number into a huge one, which also begins a section; 0 and 1
    // do not.
    if (static_cast<uint32_t>(page.currentPage) > 1) m_body += "\r\n\\sect \\sectd\r\n";
    m_body += "\\paperw" + std::to_string(Twips(page.width)) + "\\paperh" + std::to_string(Twips(page.height)) +
              "\\margl" + std::to_string(Twips(page.marginLeft)) + "\\margr" + std::to_string(Twips(page.marginRight)) +
              "\\margt" + std::to_string(Twips(page.marginTop)) + "\\margb" + std::to_string(Twips(page.marginBottom)) +
              "\r\n";
    // The group opened here stays open until EndPage, so the two calls must pair or the braces no
    // longer match.
    m_body += "\\pard \\nowidctlpar\\widctlpar{\\lang1024 \r\n";
}

void RtfDocumentWriter::EndPage() { m_body += "{\\par }}"; }

bool RtfDocumentWriter::End()
{
    if (!m_file) return false;
    std::string tail;
    if (m_tables.HasFonts()) tail += m_tables.FontTableText();
    if (m_tables.HasColours()) tail += m_tables.ColourTableText();
    m_file->Write(tail);
    m_file->Write(m_body);
    m_file->Write("}");
    std::string().swap(m_body);
    const bool ok = m_file->Commit();
    m_file.reset();
    return ok;
}

void RtfDocumentWriter::Abandon()
{
    if (m_file) m_file->Discard();
    m_file.reset();
    std::string().swap(m_body);
}

} // namespace richlet

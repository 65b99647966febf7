#include "export/html/HtmlDocument.h"

#include "export/common/RTFReaderHtml.h"
#include "export/html/HtmlFormat.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace html {

using objectrtf::HtmlEscape;

namespace {

struct PathParts {
    std::string folder; // with its trailing "/", or empty
    std::string base;   // the file name without its extension
};

PathParts SplitPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    const size_t nameEnd = dot != std::string::npos && dot > nameStart ? dot : path.size();
    return {path.substr(0, nameStart), path.substr(nameStart, nameEnd - nameStart)};
}

// A path relative to the page as a URL: each segment percent-encoded.
std::string UrlPath(const std::string& path)
{
    return QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
}

} // namespace

void HtmlDocument::SetBackgroundColour(int32_t colorref)
{
    m_backgroundColour = colorref;
    m_backgroundSet = true;
}

bool HtmlDocument::Start()
{
    // Opening abandons a document left open; its target stays as it was.
    if (!m_file.Open(m_fileName)) return false;
    // The title is the file's base name when the name has a folder part and an extension.
    const size_t slash = m_fileName.rfind('/');
    const size_t dot = m_fileName.rfind('.');
    if (slash != std::string::npos && slash > 0 && dot != std::string::npos && dot > slash)
        m_title = m_fileName.substr(slash + 1, dot - slash - 1);
    WriteHead();
    return true;
}

void HtmlDocument::WriteHead()
{
    if (m_version == 0) Write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n");
    else if (m_version == 1) Write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\r\n");
    std::string head = "<HTML>\r\n<HEAD>\r\n";
    if (m_browser == 0)
        head +=
            std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + CharsetName() + "\">\r\n";
    head += "<META NAME=\"GENERATOR\" Content=\"" + HtmlEscape(m_programName) + "\">\r\n";
    head += "<TITLE>" + HtmlEscape(m_title) + "</TITLE>\r\n</HEAD>\r\n";
    head += "<BODY " + (m_backgroundSet ? "bgcolor=" + ColourText(m_backgroundColour) : std::string()) + ">\r\n";
    Write(head);
    if (m_version == 1 && m_browser == 0) {
        // Only a browser without the DOM of the time is warned.
        Write(
            "<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!--\r\n"
            "var ns4 = (document.layers)? true:false;\r\n"
            "var ie4 = (document.all)? true:false;\r\n"
            "if (!ie4 && !document.getElementById) alert(\"This page requires Microsoft Internet Explorer 4.0 or "
            "later.\");\r\n"
            "// -->\r\n</SCRIPT>\r\n&nbsp<BR>\r\n");
    }
}

bool HtmlDocument::End()
{
    if (!m_file.IsOpen()) return false;
    Write("\r\n</BODY>\r\n</HTML>");
    return m_file.Commit();
}

void HtmlDocument::Write(std::string_view text) { m_file.Write(text); }

std::string HtmlDocument::ImageFileName()
{
    const PathParts parts = SplitPath(m_fileName);
    const std::string folderName = parts.base + "_Files";
    // A folder that cannot be made shows when the caller cannot save the picture there.
    QDir().mkdir(QString::fromStdString(parts.folder + folderName));
    const std::string fileName = "img_" + std::to_string(m_pictureCounter) + ".jpg";
    m_pictureReference = UrlPath(folderName) + "/" + fileName;
    return parts.folder + folderName + "/" + fileName;
}

} // namespace html

/*
 * Takes a PDF document through the export calls. The setters only store values, which are used
 * when the document starts, a page ends or the file is finished, so the page size and number must
 * be right by the time a page ends. Page and object calls fail with E_FAIL while no document is
 * open. Objects that cannot be written do not stop the export: they are noted and reported at its
 * end.
 */
#include "export/pdf/ExportPDF.h"

#include "export/common/ExportProtocol.h"
#include "platform/com/TaskMemory.h"

#include <QLoggingCategory>

#include <string>
#include <vector>

Q_LOGGING_CATEGORY(lcSendoff, "vellumix.sendoff")

namespace {

constexpr const char* kProducer = "KV Export Component for PDF";

// The fonts whose text the file shows in other fonts, in a sentence; empty for none.
std::string ReplacedFontsNote(const std::vector<std::string>& families)
{
    if (families.empty()) return {};
    std::string names;
    // Joins the quoted names as a sentence does: two give "A" and "B", three give "A", "B" and
    // "C".
    for (size_t i = 0; i < families.size(); ++i)
        names += (i == 0 ? "" : i + 1 == families.size() ? " and " : ", ") + ("\"" + families[i] + "\"");
    return std::string(families.size() == 1 ? "The font " : "The fonts ") + names +
           " could not be embedded in the file; the text set in " + (families.size() == 1 ? "it" : "them") +
           " is shown in another font.";
}

} // namespace

ExportPDF::ExportPDF() = default;

ExportPDF::~ExportPDF() { m_document.Abandon(); }

void* ExportPDF::FindInterface(REFIID iid)
{
    // The casts pick the base whose method table the caller expects, as a void pointer carries no
    // type. IUnknown always comes from the same base, because COM compares that pointer to tell
    // objects apart.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportPDF) return static_cast<IExportPDF*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

HRESULT ExportPDF::GetLastErrorInfo(char** message, int64_t* offset) { return m_lastError.Get(message, offset); }

HRESULT ExportPDF::StartExportDoc(LONG* result)
{
    if (!m_document.Start(m_fileName, kProducer, m_programName)) {
        if (result) *result = 0;
        m_lastError.Set(lcSendoff(), "cannot write the file \"" + m_fileName + "\"");
        return E_FAIL;
    }
    m_lastError.Clear();
    m_unsupported.Clear();
    if (result) *result = 1;
    return S_OK;
}

HRESULT ExportPDF::EndExportDoc(LONG*)
{
    if (!m_document.IsOpen()) return E_FAIL;
    // A page still open is ended with the current page number, so its content is not lost.
    if (m_document.IsPageOpen()) m_document.EndPage(m_currentPage, m_pageWidth, m_pageHeight);
    const bool written = m_document.Finish(m_pageWidth, m_pageHeight);
    m_pictureFolder.Remove();
    if (!written) {
        // The notes describe a file that was not made, so they are dropped unreported.
        m_unsupported.Clear();
        m_lastError.Set(lcSendoff(), "writing the file \"" + m_fileName + "\" failed; the earlier file is kept");
        return E_FAIL;
    }
    m_unsupported.Report(ReplacedFontsNote(m_document.Fonts().ReplacedFonts()));
    return S_OK;
}

HRESULT ExportPDF::StartExportPage(LONG*)
{
    if (!m_document.IsOpen()) return E_FAIL;
    // A page left open is ended first, so that no page goes without its page object.
    if (m_document.IsPageOpen()) m_document.EndPage(0, m_pageWidth, m_pageHeight);
    m_document.StartPage();
    return S_OK;
}

HRESULT ExportPDF::EndExportPage(LONG*)
{
    if (!m_document.IsOpen()) return E_FAIL;
    m_document.EndPage(m_currentPage, m_pageWidth, m_pageHeight);
    return S_OK;
}

HRESULT ExportPDF::ExportObject(IDispatch* data, LONG kind, LONG phase)
{
    if (!m_document.IsOpen()) return E_FAIL;
    if (!data) return S_OK;
    // S_OK comes back for an unsupported object too, so the caller goes on with the rest.
    if (!WriteObject(data, kind, phase)) m_unsupported.Note(kind, data);
    return S_OK;
}

HRESULT ExportPDF::SetVersion(LONG version)
{
    m_version = version;
    return S_OK;
}

HRESULT ExportPDF::SetFileName(const char* path)
{
    m_fileName = path ? path : "";
    return S_OK;
}

HRESULT ExportPDF::SetProgramName(const char* name)
{
    m_programName = name ? name : "";
    return S_OK;
}

HRESULT ExportPDF::SetTotalPages(LONG count)
{
    m_totalPages = count;
    return S_OK;
}

HRESULT ExportPDF::SetCurrentPage(LONG page)
{
    m_currentPage = page;
    return S_OK;
}

HRESULT ExportPDF::SetPageHeight(LONG height)
{
    m_pageHeight = height;
    return S_OK;
}

HRESULT ExportPDF::SetPageWidth(LONG width)
{
    m_pageWidth = width;
    return S_OK;
}

// The name carries the document's picture counter and so stays the same until that counter moves
// on.
std::string ExportPDF::ImageFileName()
{
    m_picturePath = m_pictureFolder.PathFor(OutputBaseName(m_fileName) + "_PDFFIMGS" +
                                            std::to_string(m_document.PictureCounter()) + ".bmp");
    return m_picturePath;
}

HRESULT ExportPDF::GetImageFileName(char** path)
{
    if (!path) return E_POINTER;
    *path = plat::TaskStrDup(ImageFileName());
    // A failed copy leaves the caller's pointer null.
    return *path ? S_OK : E_OUTOFMEMORY;
}

#pragma once
// ExportPDF: the PDF filter "KV.ExportPDF.1". The caller sets the file and program names,
// starts the document, brackets every page with StartExportPage and EndExportPage, hands
// each object of the page to ExportObject and ends the document; the file is written front
// to back into a temporary file that replaces the target only when every write succeeded.
// It answers IErrorSource with why the last document or picture could not be written.

#include "export/api/IExportPDF.h"
#include "export/common/ExportPictureFolder.h"
#include "export/common/ExportProtocol.h"
#include "export/pdf/PdfDocument.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

#include <string>

class ExportPDF : public plat::com::ObjectBase, public IExportPDF, public IErrorSource {
public:
    ExportPDF();
    ~ExportPDF() override;

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    HRESULT StartExportDoc(LONG* result) override;
    HRESULT EndExportDoc(LONG* result) override;
    HRESULT ExportObject(IDispatch* data, LONG kind, LONG phase) override;
    HRESULT SetVersion(LONG version) override;
    HRESULT SetFileName(const char* path) override;
    HRESULT SetProgramName(const char* name) override;
    HRESULT StartExportPage(LONG* result) override;
    HRESULT EndExportPage(LONG* result) override;
    HRESULT SetTotalPages(LONG count) override;
    HRESULT SetCurrentPage(LONG page) override;
    HRESULT SetPageHeight(LONG height) override;
    HRESULT SetPageWidth(LONG width) override;
    HRESULT GetImageFileName(char** path) override;

    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    static const plat::DispatchMap<ExportPDF>& Map();

protected:
    void* FindInterface(REFIID iid) override;

private:
    // The writers each kind and phase reaches; false for a kind this filter does not write.
    bool WriteObject(IDispatch* data, LONG kind, LONG phase);
    void WritePicture(IDispatch* data);
    void WriteText(IDispatch* data);
    std::string ImageFileName();

    LONG m_version = 1;
    std::string m_fileName;
    std::string m_programName;
    std::string m_picturePath;
    LONG m_totalPages = 0;
    LONG m_currentPage = 0;
    LONG m_pageWidth = 0;
    LONG m_pageHeight = 0;
    pdf::PdfDocument m_document;
    ExportPictureFolder m_pictureFolder;
    plat::com::LastError m_lastError;
    UnsupportedKinds m_unsupported;
};

#pragma once
// The RTF filter object "KV.ExportRTF.1": drives the document writer, the object writers and
// the table writer through the export protocol. It answers IErrorSource with why the last
// object's RTF or picture could not be written (the export itself goes on).

#include "export/api/IExportRTF.h"
#include "export/common/ExportPictureFolder.h"
#include "export/common/ExportProtocol.h"
#include "export/rtf/RtfDocumentWriter.h"
#include "export/rtf/RtfTableWriter.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

#include <string>

namespace richlet {

class RtfObjectData;

class ExportRTF : public plat::com::ObjectBase, public IExportRTF, public IErrorSource {
public:
    ExportRTF();
    ~ExportRTF() override;

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    HRESULT StartExportDoc(LONG* result) override;
    HRESULT EndExportDoc(LONG* result) override;
    HRESULT SetVersion(LONG version) override;
    HRESULT SetFileName(const char* path) override;
    HRESULT SetProgramName(const char* name) override;
    HRESULT ExportObject(IDispatch* data, LONG kind, LONG phase) override;
    HRESULT SetTotalPages(LONG count) override;
    HRESULT SetCurrentPage(LONG page) override;
    HRESULT StartExportPage(LONG* result) override;
    HRESULT EndExportPage(LONG* result) override;
    HRESULT SetPageHeight(LONG height) override;
    HRESULT SetPageWidth(LONG width) override;
    HRESULT SetMarginBottom(LONG margin) override;
    HRESULT SetMarginLeft(LONG margin) override;
    HRESULT SetMarginRight(LONG margin) override;
    HRESULT SetMarginTop(LONG margin) override;
    HRESULT GetImageFileName(char** path) override;

    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    // The writing of one object, for callers that hold the data as plain values.
    void WriteObject(const RtfObjectData& data, LONG kind);

protected:
    void* FindInterface(REFIID iid) override;

private:
    static const plat::DispatchMap<ExportRTF>& Map();

    LONG m_version = 1;
    std::string m_fileName;
    std::string m_programName;
    std::string m_picturePath;
    LONG m_totalPages = 0;
    RtfPageSetup m_page;
    const int m_pictureNumber = 1;
    RtfDocumentWriter m_writer;
    RtfTableWriter m_table;
    ExportPictureFolder m_pictureFolder;
    plat::com::LastError m_lastError;
    UnsupportedKinds m_unsupported;
};

} // namespace richlet

#pragma once
// IExportPDF: the dual interface of the PDF filter "KV.ExportPDF.1" (library Sendoff).
// Its members follow IDispatch's seven in this order, which is also the order of their
// dispatch identifiers (1-13). Property puts store their value and answer S_OK; the other
// members answer E_FAIL while no file is open. ExportObject accepts a null data object and
// neither adds nor releases a reference to it. Strings are UTF-8.

#include "export/api/ExportProtocol.h"
#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"

// {131D7C2D-903A-11D5-A465-00034742B09C}
inline const IID IID_IExportPDF = {0x131D7C2D, 0x903A, 0x11D5, {0xA4, 0x65, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
// {131D7C2E-903A-11D5-A465-00034742B09C}
inline const CLSID CLSID_ExportPDF = {0x131D7C2E, 0x903A, 0x11D5, {0xA4, 0x65, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
// {131D7C20-903A-11D5-A465-00034742B09C}
inline const GUID LIBID_SENDOFFLib = {0x131D7C20, 0x903A, 0x11D5, {0xA4, 0x65, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
inline constexpr const char* kExportPDFProgId = "KV.ExportPDF.1";
inline constexpr const char* kExportPDFVersionIndependentProgId = "KV.ExportPDF";

enum ExportPDFDispId : DISPID {
    DISPID_EXPPDF_STARTEXPORTDOC = 1,
    DISPID_EXPPDF_ENDEXPORTDOC = 2,
    DISPID_EXPPDF_EXPORTOBJECT = 3,
    DISPID_EXPPDF_VERSION = 4,
    DISPID_EXPPDF_FILENAME = 5,
    DISPID_EXPPDF_PROGRAMNAME = 6,
    DISPID_EXPPDF_STARTEXPORTPAGE = 7,
    DISPID_EXPPDF_ENDEXPORTPAGE = 8,
    DISPID_EXPPDF_TOTALPAGES = 9,
    DISPID_EXPPDF_CURRENTPAGE = 10,
    DISPID_EXPPDF_PAGEHEIGHT = 11,
    DISPID_EXPPDF_PAGEWIDTH = 12,
    DISPID_EXPPDF_IMAGEFILENAME = 13,
};

struct IExportPDF : IDispatch {
    virtual HRESULT StartExportDoc(LONG* result) = 0;                         // 7: 1 opened, 0 not
    virtual HRESULT EndExportDoc(LONG* result) = 0;                           // 8
    virtual HRESULT ExportObject(IDispatch* data, LONG kind, LONG phase) = 0; // 9
    virtual HRESULT SetVersion(LONG version) = 0;                             // 10
    virtual HRESULT SetFileName(const char* path) = 0;                        // 11
    virtual HRESULT SetProgramName(const char* name) = 0;                     // 12
    virtual HRESULT StartExportPage(LONG* result) = 0;                        // 13
    virtual HRESULT EndExportPage(LONG* result) = 0;                          // 14
    virtual HRESULT SetTotalPages(LONG count) = 0;                            // 15
    virtual HRESULT SetCurrentPage(LONG page) = 0;                            // 16: 1-based
    virtual HRESULT SetPageHeight(LONG height) = 0;                           // 17: units
    virtual HRESULT SetPageWidth(LONG width) = 0;                             // 18: units
    // 19: the path the next picture goes to (a BMP file the filter embeds and deletes);
    // task memory, the caller frees.
    virtual HRESULT GetImageFileName(char** path) = 0;
};

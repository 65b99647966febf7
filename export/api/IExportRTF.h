#pragma once
// IExportRTF: the dual interface of the RTF filter "KV.ExportRTF.1" (library Richlet).
// Its members follow IDispatch's seven in this order, which is also the order of their
// dispatch identifiers (1-17). Property puts store their value and answer S_OK; the other
// members answer E_FAIL while no file is open. ExportObject writes an object only at phase
// 0, accepts a null data object and neither adds nor releases a reference to it. Strings
// are UTF-8; lengths are in units.

#include "export/api/ExportProtocol.h"
#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"

// {266F966D-8A58-11D5-A465-00034742B09C}
inline const IID IID_IExportRTF = {0x266F966D, 0x8A58, 0x11D5, {0xA4, 0x65, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
// {266F966E-8A58-11D5-A465-00034742B09C}
inline const CLSID CLSID_ExportRTF = {0x266F966E, 0x8A58, 0x11D5, {0xA4, 0x65, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
// {266F9660-8A58-11D5-A465-00034742B09C}
inline const GUID LIBID_RICHLETLib = {0x266F9660, 0x8A58, 0x11D5, {0xA4, 0x65, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
inline constexpr const char* kExportRTFProgId = "KV.ExportRTF.1";
inline constexpr const char* kExportRTFVersionIndependentProgId = "KV.ExportRTF";

enum ExportRTFDispId : DISPID {
    DISPID_EXPRTF_STARTEXPORTDOC = 1,
    DISPID_EXPRTF_ENDEXPORTDOC = 2,
    DISPID_EXPRTF_VERSION = 3,
    DISPID_EXPRTF_FILENAME = 4,
    DISPID_EXPRTF_PROGRAMNAME = 5,
    DISPID_EXPRTF_EXPORTOBJECT = 6,
    DISPID_EXPRTF_TOTALPAGES = 7,
    DISPID_EXPRTF_CURRENTPAGE = 8,
    DISPID_EXPRTF_STARTEXPORTPAGE = 9,
    DISPID_EXPRTF_ENDEXPORTPAGE = 10,
    DISPID_EXPRTF_PAGEHEIGHT = 11,
    DISPID_EXPRTF_PAGEWIDTH = 12,
    DISPID_EXPRTF_MARGINBOTTOM = 13,
    DISPID_EXPRTF_MARGINLEFT = 14,
    DISPID_EXPRTF_MARGINRIGHT = 15,
    DISPID_EXPRTF_MARGINTOP = 16,
    DISPID_EXPRTF_IMAGEFILENAME = 17,
};

struct IExportRTF : IDispatch {
    virtual HRESULT StartExportDoc(LONG* result) = 0;                         // 7: 1 opened, 0 not
    virtual HRESULT EndExportDoc(LONG* result) = 0;                           // 8
    virtual HRESULT SetVersion(LONG version) = 0;                             // 9
    virtual HRESULT SetFileName(const char* path) = 0;                        // 10
    virtual HRESULT SetProgramName(const char* name) = 0;                     // 11: kept, not written
    virtual HRESULT ExportObject(IDispatch* data, LONG kind, LONG phase) = 0; // 12
    virtual HRESULT SetTotalPages(LONG count) = 0;                            // 13
    virtual HRESULT SetCurrentPage(LONG page) = 0;                            // 14
    virtual HRESULT StartExportPage(LONG* result) = 0;                        // 15
    virtual HRESULT EndExportPage(LONG* result) = 0;                          // 16
    virtual HRESULT SetPageHeight(LONG height) = 0;                           // 17
    virtual HRESULT SetPageWidth(LONG width) = 0;                             // 18
    virtual HRESULT SetMarginBottom(LONG margin) = 0;                         // 19
    virtual HRESULT SetMarginLeft(LONG margin) = 0;                           // 20
    virtual HRESULT SetMarginRight(LONG margin) = 0;                          // 21
    virtual HRESULT SetMarginTop(LONG margin) = 0;                            // 22
    // 23: the path the next picture goes to (a BMP file); task memory, the caller frees.
    virtual HRESULT GetImageFileName(char** path) = 0;
};

#pragma once
// IExportHTML: the dual interface of the HTML filter "KV.ExportHTML.1" (library Weblet).
// Its members follow IDispatch's seven in this order, which is also the order of their
// dispatch identifiers (1-9). Property puts store their value and answer S_OK; the other
// members answer E_FAIL while no file is open. ExportObject accepts a null data object and
// neither adds nor releases a reference to it. Strings are UTF-8.

#include "export/api/ExportProtocol.h"
#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"

// {D042686D-8036-11D5-A466-00034742B09C}
inline const IID IID_IExportHTML = {0xD042686D, 0x8036, 0x11D5, {0xA4, 0x66, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
// {D042686E-8036-11D5-A466-00034742B09C}
inline const CLSID CLSID_ExportHTML = {0xD042686E, 0x8036, 0x11D5, {0xA4, 0x66, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
// {D0426860-8036-11D5-A466-00034742B09C}
inline const GUID LIBID_WEBLETLib = {0xD0426860, 0x8036, 0x11D5, {0xA4, 0x66, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
inline constexpr const char* kExportHTMLProgId = "KV.ExportHTML.1";
inline constexpr const char* kExportHTMLVersionIndependentProgId = "KV.ExportHTML";

enum ExportHTMLDispId : DISPID {
    DISPID_EXPHTML_STARTEXPORTDOC = 1,
    DISPID_EXPHTML_ENDEXPORTDOC = 2,
    DISPID_EXPHTML_VERSION = 3,
    DISPID_EXPHTML_BROWSER = 4,
    DISPID_EXPHTML_FILENAME = 5,
    DISPID_EXPHTML_PROGRAMNAME = 6,
    DISPID_EXPHTML_EXPORTOBJECT = 7,
    DISPID_EXPHTML_IMAGEFILENAME = 8,
    DISPID_EXPHTML_BACKGROUNDCOLOR = 9,
};

struct IExportHTML : IDispatch {
    virtual HRESULT StartExportDoc(LONG* result) = 0;                         // 7: 1 opened, 0 not
    virtual HRESULT EndExportDoc(LONG* result) = 0;                           // 8
    virtual HRESULT SetVersion(LONG version) = 0;                             // 9: picks the document type
    virtual HRESULT SetBrowser(LONG browser) = 0;                             // 10
    virtual HRESULT SetFileName(const char* path) = 0;                        // 11
    virtual HRESULT SetProgramName(const char* name) = 0;                     // 12
    virtual HRESULT ExportObject(IDispatch* data, LONG kind, LONG phase) = 0; // 13
    // 14: the path the next picture goes to (a JPEG file in a folder beside the page);
    // task memory, the caller frees.
    virtual HRESULT GetImageFileName(char** path) = 0;
    virtual HRESULT SetBackgroundColor(LONG colour) = 0; // 15: written only once set
};

#pragma once
// The part of the form document interface (IFileComponent of "Binderly.VlxFileComponent")
// that the database uses to find the database stream inside a form or filler data file.
// Only the three methods called here are named; every other slot is held by a
// placeholder so that the named ones sit at their places in the interface's table:
// 91 GetFileDBOffset, 92 GetFileVersion, 172 CheckFormFile. The placeholders are never
// called through this view.

#include "platform/com/ComBase.h"

// {F8708261-6213-11D3-9239-0080C846FE20}
inline const IID IID_IFileComponentForDB = {0xF8708261, 0x6213, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* kFormDocumentProgId = "Binderly.VlxFileComponent";
inline constexpr const char* kApplicationProgId = "Karvatek.SkyvAppComponent.1";

#define VLX_FILE_SLOT(n) virtual HRESULT Slot##n() { return E_NOTIMPL; }
#define VLX_FILE_SLOTS_10(t) VLX_FILE_SLOT(t##0) VLX_FILE_SLOT(t##1) VLX_FILE_SLOT(t##2) VLX_FILE_SLOT(t##3) \
    VLX_FILE_SLOT(t##4) VLX_FILE_SLOT(t##5) VLX_FILE_SLOT(t##6) VLX_FILE_SLOT(t##7) VLX_FILE_SLOT(t##8) VLX_FILE_SLOT(t##9)

struct IFileComponentForDB : IUnknown {
    VLX_FILE_SLOT(3) VLX_FILE_SLOT(4) VLX_FILE_SLOT(5) VLX_FILE_SLOT(6) VLX_FILE_SLOT(7) VLX_FILE_SLOT(8) VLX_FILE_SLOT(9)
    VLX_FILE_SLOTS_10(1) VLX_FILE_SLOTS_10(2) VLX_FILE_SLOTS_10(3) VLX_FILE_SLOTS_10(4)
    VLX_FILE_SLOTS_10(5) VLX_FILE_SLOTS_10(6) VLX_FILE_SLOTS_10(7) VLX_FILE_SLOTS_10(8)
    VLX_FILE_SLOT(90)
    // 91: the file position of the embedded database stream, -1 on failure.
    virtual LONG GetFileDBOffset(const char* path) = 0;
    // 92: the file's format version, -1 when it is not such a file.
    virtual LONG GetFileVersion(const char* path) = 0;
    VLX_FILE_SLOT(93) VLX_FILE_SLOT(94) VLX_FILE_SLOT(95) VLX_FILE_SLOT(96) VLX_FILE_SLOT(97) VLX_FILE_SLOT(98)
    VLX_FILE_SLOT(99)
    VLX_FILE_SLOTS_10(10) VLX_FILE_SLOTS_10(11) VLX_FILE_SLOTS_10(12) VLX_FILE_SLOTS_10(13)
    VLX_FILE_SLOTS_10(14) VLX_FILE_SLOTS_10(15) VLX_FILE_SLOTS_10(16)
    VLX_FILE_SLOT(170) VLX_FILE_SLOT(171)
    // 172: TRUE when path is a form file this component can read.
    virtual BOOL CheckFormFile(const char* path, BOOL report) = 0;
};

#undef VLX_FILE_SLOTS_10
#undef VLX_FILE_SLOT

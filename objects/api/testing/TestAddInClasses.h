#pragma once
// The test add-in server's class and its one kind, a box: IAddInObject's block, then two
// slots of its own that let tests see what the box holds and how much it read.

#include "addins/api/IAddInObject.h"
#include "platform/com/ComBase.h"

// {5A1D0B01-3C2E-4F6A-9B7D-1E2F3A4B5C6D}
inline const CLSID CLSID_TestBoxAddIn = {0x5A1D0B01, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
inline constexpr const char* ProgId_TestBoxAddIn = "VlxTestAddIn.Box";
// {5A1D0B02-3C2E-4F6A-9B7D-1E2F3A4B5C6D}
inline const IID IID_ITestBoxAddIn = {0x5A1D0B02, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};

inline constexpr const char* kTestAddInLibraryName = "Test Boxes";
// The box record: this tag, then left, top, right, bottom (int32 each).
inline constexpr uint32_t kTestBoxTag = 0x584F4254;
inline constexpr uint32_t kTestBoxRecordSize = 20;

struct ITestBoxAddIn : IAddInObject {
    virtual HRESULT GetBox(plat::Rect* out) = 0; // 44
    // 45: bytes the last load read from its archive (-1 before any load).
    virtual LONG BytesRead() = 0;
    // 46: the document and host the box was handed (null when none).
    virtual HRESULT GetLinks(IUnknown** document, IUnknown** host) = 0;
};

#pragma once
// The bar code kind: its parameter record (stored in files as it stands) and its own slots
// after the IAddInObject block.

#include "addins/api/IAddInObject.h"

#include <cstddef>
#include <cstdint>

// {C109E32D-B15A-11D3-A43F-0080C8472923}
inline const IID IID_IBarCodeAddIn = {0xC109E32D, 0xB15A, 0x11D3, {0xA4, 0x3F, 0x00, 0x80, 0xC8, 0x47, 0x29, 0x23}};

inline constexpr int32_t kBarCodeDataVersion = 0x10001;
inline constexpr int32_t kBarCodeSymbologyCount = 27;
inline constexpr int32_t kBarCodeMaxicode = 27;

// Lengths in document units (1/50 mm).
struct BarCodeParams {
    int32_t symbology = 5; // 1-27
    int32_t rotation = 0;  // 0 none, 1 90 left, 2 180, 3 270 left
    int32_t barWidth = 25; // narrowest bar
    int32_t barHeight = 1250;
    int32_t textPosition = 2; // 0 off, 1-3 below left/centre/right, 4-6 above
    int32_t supplement = 0;   // 0, 2 or 5 digits
    int32_t ratio = 0;        // 0 default, 20 2:1, 25 5:2, 30 3:1
    int32_t checksum = 0;     // a code of the symbology's checksum list
    int32_t pdfSecurity = 0;  // 0-8
    int32_t fillInField = 0;
};
static_assert(sizeof(BarCodeParams) == 40);
static_assert(offsetof(BarCodeParams, fillInField) == 36);

struct IBarCodeAddIn : IAddInObject {
    // 44: textFormat (472 bytes) may be null; E_FAIL when it is asked for and the host lends none.
    virtual HRESULT GetBarCodeParams(BarCodeParams* out, uint8_t* textFormat) = 0;
    virtual HRESULT SetBarCodeParams(const BarCodeParams* in) = 0; // 45
    virtual const char* GetBarCodeData() = 0;                      // 46: owned by the object
    virtual const char* GetHumanReadableText() = 0;                // 47
    // 48: TRUE when the symbol of the record and texts as they stand does not lie wholly
    // inside the host's frame, so that printing or exporting it cuts it off at the edges.
    virtual BOOL IsSymbolCutOff() = 0;
};

#pragma once
// IImageObject: the image object's block, picture bytes and fit. The block below is the
// buffer the interface exchanges and, in two pieces, the start of the object's record.

#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

#include <cstddef>
#include <cstdint>

struct ImageBlock {
    char path[256] = {};     // the picture file, zero-terminated
    int32_t fit = 2;         // low 16 bits: 0 natural size, 1 stretched, 2 fitted and centred
    int32_t transparent = 0; // non-zero: the picture leaves the hit area to what lies below
    uint32_t transparentColour = 0xFFFFFF;
    int32_t printInFillOut = 0; // non-zero: printed in fill-out mode too
    int32_t clearRequest = 0;   // set in a block given to SetImageInfo: remove the picture
    // Kept for the designer's image page: the picture came from a scan held in the form,
    // not from the path. The object stores it and never acts on it.
    int32_t pictureInMemory = 0;
    int32_t reserved280[2] = {};
    int32_t reserved288 = 1;
};
static_assert(sizeof(ImageBlock) == 292);
static_assert(offsetof(ImageBlock, fit) == 256);
static_assert(offsetof(ImageBlock, printInFillOut) == 268);
static_assert(offsetof(ImageBlock, clearRequest) == 272);
static_assert(offsetof(ImageBlock, pictureInMemory) == 276);
static_assert(offsetof(ImageBlock, reserved288) == 288);

struct IImageObject : IUnknown {
    virtual HRESULT GetImageInfo(void* out292) = 0;                 // 3: ImageBlock
    virtual HRESULT SetImageInfo(const void* in292, BOOL load) = 0; // 4
    virtual HRESULT GetImageSize(LONG* cx, LONG* cy) = 0;           // 5: pixels
    virtual HRESULT GetImageResolution(LONG* x, LONG* y) = 0;       // 6: dots per inch
    virtual HRESULT SetAsPaletteImage() = 0;                        // 7
    // 8: a task-memory copy the caller frees; E_FAIL without bytes.
    virtual HRESULT GetImageBytes(void** data, LONG* size) = 0;
    virtual HRESULT SetImageBytes(const void* data, LONG size) = 0; // 9
    virtual HRESULT SetImageStyle(int16_t fit) = 0;                 // 10
    virtual HRESULT GetImageStyle(int16_t* fit) = 0;                // 11
};

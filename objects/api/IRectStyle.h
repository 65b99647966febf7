#pragma once
// The property interfaces of the rectangle-based kinds: IRectStyle (rectangle data),
// ILineFill (border line style and fill) and ILineStyle (border line style). The designer's
// attribute pages and the add-in objects use them. Null pointers give E_FAIL.

#include "objects/api/RectBlocks.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

// {39CF51E6-69BD-11D3-9239-0080C846FE20}
inline const IID IID_IRectStyle = {0x39CF51E6, 0x69BD, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {85DCBE80-1D07-11D4-9239-0080C846FE20}
inline const IID IID_ILineFill = {0x85DCBE80, 0x1D07, 0x11D4, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {73D811E1-1D01-11D4-9239-0080C846FE20}
inline const IID IID_ILineStyle = {0x73D811E1, 0x1D01, 0x11D4, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};

struct IRectStyle : IUnknown {
    virtual HRESULT GetRectData(void* out84) = 0;       // 3: RectData
    virtual HRESULT SetRectData(const void* in84) = 0;  // 4
    virtual HRESULT GetRectBlock(void* out56) = 0;      // 5: RectBlock
    virtual HRESULT SetRectBlock(const void* in56) = 0; // 6
    virtual HRESULT GetRect(plat::Rect* out) = 0;       // 7: the block's rectangle
    virtual HRESULT SetRect(const plat::Rect* in) = 0;  // 8
    virtual LONG GetFrameFlag() = 0;                    // 9
};

struct ILineFill : IUnknown {
    virtual HRESULT GetLineStyle(LONG* out4) = 0;      // 3: LineStyleBlock
    virtual HRESULT SetLineStyle(const LONG* in4) = 0; // 4
    virtual HRESULT GetFill(LONG* out3) = 0;           // 5: FillBlock
    virtual HRESULT SetFill(const LONG* in3) = 0;      // 6
};

struct ILineStyle : IUnknown {
    virtual HRESULT GetLineStyle(LONG* out4) = 0;      // 3
    virtual HRESULT SetLineStyle(const LONG* in4) = 0; // 4
};

#pragma once
// The image component "Karvatek.ImageComponent": one picture with a transparency
// setting, loaded, drawn, adjusted, converted and saved. Every user creates its own
// instance.

#include "platform/com/ComBase.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Geometry.h"

namespace plat {
class DeviceContext;
class GdiContext;
using HDC = GdiContext*;
} // namespace plat

inline const CLSID CLSID_QorImageComponent = GuidFromString("{DEE56953-DA28-11D3-9239-0080C846FE20}");
inline const IID IID_IQorImage = GuidFromString("{DEE56952-DA28-11D3-9239-0080C846FE20}");
inline constexpr const char* ProgId_QorImageComponent = "Karvatek.ImageComponent";

// Picture file formats SaveImageFile writes.
inline constexpr long QOR_IMAGE_FORMAT_BMP = 6;
inline constexpr long QOR_IMAGE_FORMAT_JPEG = 10;

// Fit modes of DrawImage: natural size, stretched into the box, fitted keeping the
// aspect ratio and centred.
inline constexpr long QOR_FIT_NATURAL = 0;
inline constexpr long QOR_FIT_STRETCH = 1;
inline constexpr long QOR_FIT_ASPECT = 2;

struct IQorImage : IUnknown {
    // Replaces the picture with the file's (a null path only frees it); E_FAIL when no
    // picture is held afterwards.
    virtual HRESULT LoadImageFile(const char* path) = 0;
    // Replaces the picture with a picture file image held in memory. No bytes leaves no
    // picture (S_OK); bytes that do not decode leave no picture and give E_FAIL.
    virtual HRESULT LoadImageMemory(const void* data, long size) = 0;
    // Draws into dest (logical units) by fit mode; source (picture pixels) and clip
    // (device pixels) may be null; placed, when given, receives the placement rectangle.
    virtual HRESULT DrawImage(plat::DeviceContext* dc, const plat::Rect* source, const plat::Rect* dest,
                              const plat::Rect* clip, long fit, long reserved, plat::Rect* placed) = 0;
    // Transparency for later drawing; the colour is kept only when on.
    virtual HRESULT SetTransparent(BOOL on, COLORREF color) = 0;
    // A new palette of the picture's colours, owned by the caller; null without a picture.
    virtual plat::HPALETTE CreateImagePalette(plat::DeviceContext* dc) = 0;
    virtual BOOL IsImageLoaded() = 0;
    // Width and height in pixels; 0, 0 and E_FAIL without a picture.
    virtual HRESULT GetImageSize(plat::Size* pixels) = 0;
    // Dots per inch; 96, 96 and E_FAIL without a picture.
    virtual HRESULT GetImageResolution(plat::Size* dpi) = 0;
    // Format 6 writes a Windows bitmap file, 10 a JPEG file; bitsPerPixel 0 keeps the
    // depth; quality is the JPEG factor (2 best .. 255 smallest). E_FAIL when nothing was
    // written.
    virtual HRESULT SaveImageFile(const char* path, long format, long bitsPerPixel, long quality) = 0;
    // Replaces the picture with the device bitmap source (a plat::HBITMAP), seen through
    // the palette (or the component's default one).
    virtual HRESULT PaintWithDefaultPalette(plat::HDC dc, intptr_t source, plat::HPALETTE palette) = 0;
    // -1000..1000.
    virtual HRESULT ChangeBrightness(long change) = 0;
    virtual HRESULT ChangeContrast(long change) = 0;
    virtual HRESULT ConvertToGrayscale() = 0;
    // 1 gives black and white.
    virtual HRESULT ChangeColorDepth(long bitsPerPixel) = 0;
    // Inverts the picture's colours (drag images are drawn with XOR).
    virtual HRESULT ApplyEffect() = 0;
    virtual HRESULT ConvertToDitheredMonochrome() = 0;
    // Draws the picture stretched over the whole device bitmap handle (a plat::HBITMAP).
    virtual HRESULT ApplyWithDevice(intptr_t handle) = 0;
    // With washed 1 draws a washed-out copy (contrast -700, brightness +700, the
    // transparent colour adjusted alike); otherwise as DrawImage.
    virtual HRESULT DrawImageWashed(plat::DeviceContext* dc, const plat::Rect* source, const plat::Rect* dest,
                                    const plat::Rect* clip, long fit, long reserved, plat::Rect* placed,
                                    long washed) = 0;
};

/*
 * Declares an object that holds one picture and serves it through several interfaces: loading,
 * drawing, editing and saving it, picking or scanning one, asking for a scanner, and reading why a
 * load failed. The picture, the transparency setting and the last error are members, so whoever
 * holds any interface of the same object shares them. The private Draw gets its picture and
 * transparency as arguments, so it can also draw a picture other than the stored one.
 */
#pragma once
// The image component object: one picture, its transparency setting and the picture
// dialogs.

#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"
#include "services/image/api/IQorImage.h"
#include "services/image/api/IQorImageAcquire.h"
#include "services/image/api/IQorScannerInfo.h"
#include "services/image/Picture.h"

#include <memory>

class CQorImageComponent : public plat::com::ObjectBase,
                           public IQorImage,
                           public IQorImageAcquire,
                           public IQorScannerInfo,
                           public IErrorSource {
public:
    // The member initialisers below give the starting state: transparency off, white as its colour
    // and no default palette yet.
    CQorImageComponent() = default;

    VLX_IUNKNOWN_METHODS

    // IQorImage
    HRESULT LoadImageFile(const char* path) override;
    HRESULT LoadImageMemory(const void* data, long size) override;
    HRESULT DrawImage(plat::DeviceContext* dc, const plat::Rect* source, const plat::Rect* dest, const plat::Rect* clip,
                      long fit, long reserved, plat::Rect* placed) override;
    HRESULT SetTransparent(BOOL on, COLORREF color) override;
    plat::HPALETTE CreateImagePalette(plat::DeviceContext* dc) override;
    BOOL IsImageLoaded() override;
    HRESULT GetImageSize(plat::Size* pixels) override;
    HRESULT GetImageResolution(plat::Size* dpi) override;
    HRESULT SaveImageFile(const char* path, long format, long bitsPerPixel, long quality) override;
    HRESULT PaintWithDefaultPalette(plat::HDC dc, intptr_t source, plat::HPALETTE palette) override;
    HRESULT ChangeBrightness(long change) override;
    HRESULT ChangeContrast(long change) override;
    HRESULT ConvertToGrayscale() override;
    HRESULT ChangeColorDepth(long bitsPerPixel) override;
    HRESULT ApplyEffect() override;
    HRESULT ConvertToDitheredMonochrome() override;
    HRESULT ApplyWithDevice(intptr_t handle) override;
    HRESULT DrawImageWashed(plat::DeviceContext* dc, const plat::Rect* source, const plat::Rect* dest,
                            const plat::Rect* clip, long fit, long reserved, plat::Rect* placed, long washed) override;

    // IQorImageAcquire
    HRESULT SelectImageFile(char* path, long* transparent, long* color, plat::HWND owner,
                            BOOL withTransparency) override;
    plat::HGLOBAL AcquireImageToMemory(plat::HGLOBAL initial, long* transparent, long* color, plat::HWND owner,
                                       BOOL withTransparency) override;
    HRESULT AcquireImageToFile(char* path, long* transparent, long* color, plat::HWND owner,
                               BOOL withTransparency) override;

    // IQorScannerInfo
    BOOL HasScanner() override;

    // IErrorSource: why the last picture load failed.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

protected:
    // With several bases, each interface sits at its own address inside the object. The result is
    // an untyped pointer, so it has to be cast to the requested interface before it is returned; a
    // plain this would lead to the wrong method table.
    void* FindInterface(REFIID iid) override;

private:
    // Private, so code outside the class can neither delete the object nor put it on the stack;
    // its lifetime follows the reference count.
    ~CQorImageComponent() override;

    // Draws picture with the given transparency (or none).
    void Draw(const Picture& picture, plat::DeviceContext* dc, const plat::Rect* source, const plat::Rect* dest,
              const plat::Rect* clip, long fit, plat::Rect* placed, bool transparent, COLORREF transparentColor);

    // Records the outcome of a picture load: cleared on success, the reason otherwise.
    HRESULT LoadResult(bool loaded, const std::string& why);

    Picture m_picture;
    // A later load that succeeds clears the reason, so it has to be read before the next load.
    plat::com::LastError m_lastError;
    bool m_transparent = false;
    // White. A COLORREF keeps red in its lowest byte, so 0x0000FF would be red, not blue.
    COLORREF m_transparentColor = 0xFFFFFF;
    // Made on the first PaintWithDefaultPalette that is given none.
    std::unique_ptr<plat::Palette> m_defaultPalette;
};

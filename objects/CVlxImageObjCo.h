#pragma once
// The image object (kind 11): a rectangle object showing a picture placed by the form
// designer. The picture file's bytes live in the object and in the form document; its own
// image component decodes and draws them.

#include "objects/CVlxRectObjCo.h"
#include "objects/api/IImageObject.h"
#include "platform/com/ComPtr.h"

#include <vector>

struct IQorImage;

class CVlxImageObjCo : public CVlxRectObjCo, public IImageObject {
public:
    CVlxImageObjCo();

    VLX_IUNKNOWN_METHODS

    // IImageObject
    HRESULT GetImageInfo(void* out292) override;
    HRESULT SetImageInfo(const void* in292, BOOL load) override;
    HRESULT GetImageSize(LONG* cx, LONG* cy) override;
    HRESULT GetImageResolution(LONG* x, LONG* y) override;
    HRESULT SetAsPaletteImage() override;
    HRESULT GetImageBytes(void** data, LONG* size) override;
    HRESULT SetImageBytes(const void* data, LONG size) override;
    HRESULT SetImageStyle(int16_t fit) override;
    HRESULT GetImageStyle(int16_t* fit) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT AddToRegion(plat::Region* region) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    // The part of the object's rectangle (document units) an opaque picture covers; empty
    // without a picture.
    plat::Rect PictureArea();

protected:
    ~CVlxImageObjCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

private:
    bool EnsurePicture();
    void LoadBytesIntoComponent();
    void DrawPicture(plat::DeviceContext* dc, LONG dx, LONG dy, bool washed);

    ImageBlock m_block;
    std::vector<uint8_t> m_bytes;
    plat::ComPtr<IQorImage> m_image;
};

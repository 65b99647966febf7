#pragma once
// The image field (kind 7): a rectangle whose picture is chosen while the form is filled
// in, from a picture file, a scanner or none. The choice is the field's value in the form
// data: the picture's path or address, or the path together with the file's bytes. In
// fill-in mode the field shows the picture of the current record; an address is fetched
// off the paint path and shown once it has arrived.

#include "objects/CVlxRectObjCo.h"
#include "objects/api/IImageFieldObject.h"
#include "objects/ImageFieldValue.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Handles.h"

#include <cstdint>
#include <memory>
#include <string>

struct IQorImage;
class ImageFieldFillWindow;

// The image field's own 16-byte block, a file format: its memory image is stored.
struct ImageFieldBlock {
    int32_t fit = 2;         // fit mode of IQorImage::DrawImage (low 16 bits)
    int32_t transparent = 0; // the picture chooser's answers, kept but not drawn
    int32_t transparentColour = 0xFFFFFF;
    int32_t storePicture = 0; // 1: the value holds the picture's bytes too
};
static_assert(sizeof(ImageFieldBlock) == 16);

class CVlxImageFieldCo : public CVlxRectObjCo, public IImageFieldObject {
public:
    static constexpr LONG kDataVersion = 0x10001;

    CVlxImageFieldCo();

    VLX_IUNKNOWN_METHODS

    // IImageFieldObject
    HRESULT GetImageFieldData(LONG* out4) override;
    HRESULT SetImageFieldData(const LONG* in4) override;
    HRESULT ChooseImage() override;

    // IDrawObject
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    LONG GetFillWindow() override;
    BOOL OpenFillWindow() override;
    HRESULT RegisterField() override;
    HRESULT UnregisterField() override;
    BOOL IsDataField() override { return 1; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    const ImageFieldBlock& Block() const { return m_block; }
    ImageFieldFillWindow* FillWindow() const { return m_window.get(); }

    // The fill-in session, run by the fill-in window: the value of the object's record is
    // read into the working value when the window opens and written back when it closes.
    void BeginFillIn();
    void EndFillIn();
    // The picture choice ("Fill Image" dialog, then a file or a scan) into the working value.
    void ImageFieldChooseImage(IQorImage* image, plat::HWND owner);
    const ImageFieldValue& WorkingValue() const { return m_working; }

protected:
    ~CVlxImageFieldCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

private:
    // Loads the picture of the stored value into the field's image component; false when
    // there is none to show (yet).
    bool LoadValuePicture(const void* value, LONG size);
    // Loads a path: a file, or an address through the downloader's cache.
    void LoadPathPicture(IQorImage* image, const std::string& path);
    void PaintFillWindow(plat::DeviceContext* dc, IQorImage* image, const plat::Rect& client);
    void DrawPicture(plat::DeviceContext* dc, LONG dx, LONG dy);
    IQorImage* Image();

    ImageFieldBlock m_block;
    plat::ComPtr<IQorImage> m_image;
    std::unique_ptr<ImageFieldFillWindow> m_window;
    ImageFieldValue m_working;
    bool m_workingStore = false;
};

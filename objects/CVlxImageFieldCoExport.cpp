// The image field goes to every filter. In design mode it goes out as a plain image frame
// (kind 3); filled in, the picture of its record is loaded again (an address fetched to
// its end, never from the download cache's pending state) and saved where the filter says.
#include "objects/CVlxImageFieldCo.h"
#include "objects/ImageDownloader.h"
#include "objects/ObjectExport.h"
#include "document/api/IFileComponent.h"
#include "objects/ShapeDrawing.h"
#include "platform/com/TaskMemory.h"
#include "services/image/api/IQorImage.h"

using namespace objexport;

HRESULT CVlxImageFieldCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const bool fillIn = WorkingMode() == 1;
    // The picture of the record, loaded as the fill-in display does but waiting for an address.
    const auto loadPicture = [&]() -> bool {
        IQorImage* image = Image();
        IFileComponent* document = Document();
        if (!image || !document) return false;
        image->SetTransparent(FALSE, kWhiteColour);
        void* value = nullptr;
        LONG size = 0;
        document->GetFieldBinary(static_cast<IObjComponent*>(this), GetColumnRecordIndex(), &value, &size);
        if (!value) return false;
        const ImageFieldValue parsed =
            ImageFieldValue::Parse(value, size > 0 ? static_cast<size_t>(size) : 0, m_block.storePicture != 0);
        plat::TaskMemFree(value);
        if (size <= 0) return false;
        if (m_block.storePicture != 0) {
            image->LoadImageMemory(parsed.picture.data(), static_cast<long>(parsed.picture.size()));
        } else if (ImageDownloader::IsFetchableAddress(parsed.path)) {
            const ImageDownloader::Result fetched = ImageDownloader::Fetch(parsed.path, ImageDownloader::Limits{});
            if (fetched.status == ImageDownloader::Status::Done && fetched.bytes)
                image->LoadImageMemory(fetched.bytes->data(), static_cast<long>(fetched.bytes->size()));
            else image->LoadImageFile(nullptr);
        } else {
            LoadPathPicture(image, parsed.path);
        }
        return image->IsImageLoaded() != FALSE;
    };
    const bool picture = fillIn && (sinks.html || sinks.rtf || sinks.pdf) && loadPicture();
    const auto send = [&](auto* filter) {
        auto data = StandardData(*this, Data(), dx, dy);
        if (!fillIn) {
            Send(filter, data.Get(), kKindRect, phase);
            return;
        }
        data->Image().fit = m_block.fit;
        if (picture) {
            plat::Size pixels(0, 0);
            m_image->GetImageSize(&pixels);
            SetImageSizeFromPixels(*data.Get(), pixels.cx, pixels.cy);
            if (CarriesContent(phase)) SavePicture(filter, m_image.Get(), *data.Get());
        }
        Send(filter, data.Get(), GetKind(), phase);
    };
    if (sinks.html) send(sinks.html.Get());
    if (sinks.rtf) send(sinks.rtf.Get());
    if (sinks.pdf) send(sinks.pdf.Get());
    return S_OK;
}

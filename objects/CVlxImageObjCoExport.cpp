// The image goes to every filter with its image block, its picture's size and, for the
// whole object or its content, the picture saved where the filter says.
#include "objects/CVlxImageObjCo.h"
#include "objects/ObjectExport.h"
#include "services/image/api/IQorImage.h"

using namespace objexport;

HRESULT CVlxImageObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const bool picture = EnsurePicture();
    const auto send = [&](auto* filter) {
        auto data = StandardData(*this, Data(), dx, dy);
        data->Image() = m_block;
        LONG cx = 0;
        LONG cy = 0;
        GetImageSize(&cx, &cy);
        SetImageSizeFromPixels(*data.Get(), cx, cy);
        if (picture && CarriesContent(phase)) SavePicture(filter, m_image.Get(), *data.Get());
        Send(filter, data.Get(), GetKind(), phase);
    };
    if (sinks.html) send(sinks.html.Get());
    if (sinks.rtf) send(sinks.rtf.Get());
    if (sinks.pdf) send(sinks.pdf.Get());
    return S_OK;
}

// The label goes to every filter with its format and text: HTML with its text placed
// vertically, RTF as a table cell when asked, PDF as its frame and then its text lines.
#include "objects/ObjectExport.h"
#include "objects/text/CVlxStaticObjCo.h"

using namespace objexport;

HRESULT CVlxStaticObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const auto fill = [&] {
        auto data = TextData(*this, dx, dy);
        FillText(*this, *data.Get());
        return data;
    };
    if (sinks.html) {
        auto data = fill();
        if (CarriesContent(phase)) PlaceTextVertically(*this, *data.Get(), false);
        Send(sinks.html.Get(), data.Get(), GetKind(), phase);
    }
    if (sinks.rtf) SendRtfText(sinks.rtf.Get(), fill().Get(), GetKind(), phase);
    if (sinks.pdf) {
        auto data = fill();
        if (phase != kExportPhaseContent) Send(sinks.pdf.Get(), data.Get(), GetKind(), phase);
        if (CarriesContent(phase)) ExportTextLinesPdf(sink, data.Get());
    }
    return S_OK;
}

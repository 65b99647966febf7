// The label goes to every filter with its format and text: HTML with its text placed
// vertically, RTF as a table cell when asked, PDF as its frame and then its text lines.
#include "objects/ObjectExport.h"
#include "objects/text/CVlxStaticObjCo.h"
#include "objects/text/PdfTextLines.h"

#include <optional>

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
        auto data = TextData(*this, dx, dy);
        data->RtfText() = ObjectRtf(*this);
        // The lines are laid out first: their layout's words spare reading the RTF again.
        std::optional<PdfTextLines> lines;
        if (CarriesContent(phase)) lines.emplace(sink, *data.Get());
        FillPlainText(*this, *data.Get(), lines ? lines->PlainText() : std::nullopt);
        if (phase != kExportPhaseContent) Send(sinks.pdf.Get(), data.Get(), GetKind(), phase);
        if (lines) lines->Send();
    }
    return S_OK;
}

// The edit field goes to every filter with its format. Filled in, its value becomes its
// text: HTML gets it as a text (kind 9) placed vertically, RTF placed and as a table cell
// when asked, PDF as text lines after the field's frame.
#include "objects/ObjectExport.h"
#include "objects/text/CVlxEditObjCo.h"

using namespace objexport;

HRESULT CVlxEditObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const bool fillIn = WorkingMode() == 1;
    const auto fill = [&] {
        auto data = StandardData(*this, Data(), dx, dy);
        GetTextFormat(&data->Format());
        return data;
    };
    if (sinks.html) {
        auto data = fill();
        LONG kind = GetKind();
        if (fillIn && CarriesContent(phase)) {
            ApplyFieldValue(*this, *data.Get());
            PlaceTextVertically(*this, *data.Get(), true);
            kind = kKindStatic;
        }
        Send(sinks.html.Get(), data.Get(), kind, phase);
    }
    if (sinks.rtf) {
        auto data = fill();
        if (fillIn) {
            ApplyFieldValue(*this, *data.Get());
            PlaceTextVertically(*this, *data.Get(), true);
        }
        FillText(*this, *data.Get());
        if (phase == kExportKindTableCell) Send(sinks.rtf.Get(), data.Get(), kExportKindTableCell, kExportPhaseWhole);
        else Send(sinks.rtf.Get(), data.Get(), GetKind(), phase);
    }
    if (sinks.pdf) {
        auto data = fill();
        Send(sinks.pdf.Get(), data.Get(), GetKind(), phase);
        if (fillIn && CarriesContent(phase)) {
            ApplyFieldValue(*this, *data.Get());
            ExportTextLinesPdf(sink, data.Get());
        }
    }
    return S_OK;
}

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
    if (sinks.html) {
        auto data = TextData(*this, dx, dy);
        LONG kind = GetKind();
        if (fillIn && CarriesContent(phase)) {
            ShowFieldValue(*this, *data.Get());
            kind = kKindStatic;
        }
        Send(sinks.html.Get(), data.Get(), kind, phase);
    }
    if (sinks.rtf) ExportFieldRtf(*this, sinks.rtf.Get(), dx, dy, phase, fillIn);
    if (sinks.pdf) ExportFieldPdf(*this, sink, sinks.pdf.Get(), dx, dy, phase, fillIn);
    return S_OK;
}

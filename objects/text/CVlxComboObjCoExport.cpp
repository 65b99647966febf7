// The combo box goes to every filter with its format: in design mode HTML gets its items;
// filled in, its value becomes its text, sent to HTML as a text (kind 9) placed
// vertically, to RTF as the edit field's is (placed, and as a table cell when asked) and to
// PDF as text lines after the field's frame.
#include "objects/ObjectExport.h"
#include "objects/text/CVlxComboObjCo.h"

using namespace objexport;

HRESULT CVlxComboObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const bool fillIn = WorkingMode() == 1;
    if (sinks.html) {
        auto data = TextData(*this, dx, dy);
        LONG kind = GetKind();
        if (!fillIn) {
            data->LendItemList(&m_items);
        } else if (CarriesContent(phase)) {
            ShowFieldValue(*this, *data.Get());
            kind = kKindStatic;
        }
        Send(sinks.html.Get(), data.Get(), kind, phase);
        data->LendItemList(nullptr);
    }
    if (sinks.rtf) ExportFieldRtf(*this, sinks.rtf.Get(), dx, dy, phase, fillIn);
    if (sinks.pdf) ExportFieldPdf(*this, sink, sinks.pdf.Get(), dx, dy, phase, fillIn);
    return S_OK;
}

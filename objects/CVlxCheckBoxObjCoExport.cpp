// The check box goes to HTML and PDF with its box block and, filled in, its field's text.
#include "objects/CVlxCheckBoxObjCo.h"
#include "objects/ObjectExport.h"
#include "objects/text/FieldValue.h"

using namespace objexport;

HRESULT CVlxCheckBoxObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const auto fill = [&] {
        auto data = StandardData(*this, Data(), dx, dy);
        data->CheckBox() = m_box;
        if (WorkingMode() == 1 && CarriesContent(phase))
            data->Text() = ReadFieldValue(Document(), static_cast<IObjComponent*>(this), GetColumnRecordIndex());
        return data;
    };
    if (sinks.html) Send(sinks.html.Get(), fill().Get(), GetKind(), phase);
    if (sinks.pdf) Send(sinks.pdf.Get(), fill().Get(), GetKind(), phase);
    return S_OK;
}

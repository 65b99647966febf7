// The add-in object goes to the PDF filter only, filled by the add-in itself: nothing when
// the add-in is missing or names no kind (AddinsObjectID 0). A comb (kind 6) follows with
// three passes over its cells: fills, frames, texts.
#include "addins/api/IAddInObject.h"
#include "objects/CVlxExternalObjCo.h"
#include "objects/ObjectExport.h"

using namespace objexport;

namespace {

constexpr LONG kCombAddIn = 6;

} // namespace

HRESULT CVlxExternalObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    IExportPDF* pdf = sinks.pdf.Get();
    if (!pdf || !m_addIn) return S_OK;
    auto data = NewData();
    data->ObjectTitle() = GetTitle();
    data->CoreBlock() = CoreBlock();
    data->AddinsObjectId() = 0;
    data->RtfText().clear();
    data->CombItemCount() = -1;
    FillFromAddIn(m_addIn.get(), *data.Get(), dx, dy, phase);
    const LONG addInKind = data->AddinsObjectId();
    if (addInKind == 0) return S_OK;
    OffsetNormalised(data->Rect().rect, dx, dy);
    Send(pdf, data.Get(), kKindExternal, phase);
    if (CarriesContent(phase) && !data->RtfText().empty()) ExportTextLinesPdf(sink, data.Get());
    if (addInKind != kCombAddIn) return S_OK;

    const LONG cells = data->CombItemCount();
    for (LONG pass = 0; pass < 3; ++pass) {
        for (LONG cell = 0; cell < cells; ++cell) {
            data->CombItemCount() = cell;
            data->AddinsObjectId() = pass;
            data->RtfText().clear();
            FillFromAddIn(m_addIn.get(), *data.Get(), dx, dy, phase);
            OffsetNormalised(data->Rect().rect, dx, dy);
            if (pass == 0) Send(pdf, data.Get(), kKindExternal, kExportPhaseFill);
            else if (pass == 1) Send(pdf, data.Get(), kKindExternal, kExportPhaseBorder);
            else if (CarriesContent(phase) && !data->RtfText().empty()) ExportTextLinesPdf(sink, data.Get());
        }
    }
    return S_OK;
}

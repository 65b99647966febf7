// The add-in object goes to the PDF filter, filled by the add-in itself: nothing when the
// add-in is missing or names no kind (AddinsObjectID 0). A circle (9) or curve (10) goes out
// as the polygon or polyline it draws. A comb (kind 6) follows with three passes over its
// cells: fills, frames, texts. HTML and RTF have no form for these add-ins: their filters
// hear of each one only so that they can name it among what the file leaves out.
#include "addins/api/IAddInObject.h"
#include "export/api/IExportHTML.h"
#include "export/api/IExportRTF.h"
#include "objects/AddInTypeName.h"
#include "objects/CVlxExternalObjCo.h"
#include "objects/ExportObjData.h"
#include "objects/ObjectExport.h"
#include "objects/api/ShapewellClasses.h"

using namespace objexport;

namespace {

constexpr LONG kCombAddIn = 6;
constexpr LONG kCircleAddIn = 9;
constexpr LONG kCurveAddIn = 10;

// A circle or curve hands over the outline it draws; one that ends on its first point is
// closed (and may be filled) and goes out as a polygon, any other as a polyline.
LONG OutlineKind(const CExportObjData& data)
{
    const auto& points = data.Points();
    return points.size() > 2 && points.front() == points.back() ? kKindPolygon : kKindPolyline;
}

} // namespace

HRESULT CVlxExternalObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    if (!m_addIn) return S_OK;
    // The add-in as a whole, as it describes itself in its first call.
    const auto described = [&] {
        auto data = NewData();
        data->ObjectTitle() = GetTitle();
        data->AddInTypeName() = AddInTypeName(*this);
        data->CoreBlock() = CoreBlock();
        data->AddinsObjectId() = 0;
        data->RtfText().clear();
        data->CombItemCount() = -1;
        FillFromAddIn(m_addIn.get(), *data.Get(), dx, dy, phase);
        OffsetNormalised(data->Rect().rect, dx, dy);
        return data;
    };
    if (IExportHTML* html = sinks.html.Get()) {
        auto data = described();
        if (data->AddinsObjectId() != 0) Send(html, data.Get(), kKindExternal, phase);
    }
    if (IExportRTF* rtf = sinks.rtf.Get()) {
        auto data = described();
        if (data->AddinsObjectId() != 0) Send(rtf, data.Get(), kKindExternal, phase);
    }
    IExportPDF* pdf = sinks.pdf.Get();
    if (!pdf) return S_OK;
    auto data = described();
    const LONG addInKind = data->AddinsObjectId();
    if (addInKind == 0) return S_OK;
    if (addInKind == kCircleAddIn || addInKind == kCurveAddIn) {
        Send(pdf, data.Get(), OutlineKind(*data.Get()), phase);
        return S_OK;
    }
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

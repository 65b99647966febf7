// The external rectangle object's export: HTML always gets the rectangle, which the add-in
// fills in further; PDF only when the add-in names what it drew (AddinsObjectID). RTF has
// no form for it: its filter hears of it only to name it among what the file leaves out.
#include "objects/CVlxExternalRectObjCo.h"

#include "addins/api/IAddInObject.h"
#include "objects/AddInTypeName.h"
#include "export/api/IExportHTML.h"
#include "export/api/IExportPDF.h"
#include "export/api/IExportRTF.h"
#include "objects/ExportObjData.h"
#include "objects/ObjectExport.h"
#include "platform/com/TaskMemory.h"

namespace {

constexpr LONG kExternalRectKind = static_cast<LONG>(0x80000001u);

} // namespace

plat::ComPtr<CExportObjData> CVlxExternalRectObjCo::NewExportData(LONG dx, LONG dy)
{
    auto data = plat::ComPtr<CExportObjData>::Attach(new CExportObjData);
    data->ObjectTitle() = GetTitle();
    data->AddInTypeName() = AddInTypeName(*this);
    GetCoreData(&data->CoreBlock());
    RectData& rect = data->Rect();
    GetRectData(&rect);
    const plat::Rect moved =
        plat::Rect{rect.rect.left, rect.rect.top, rect.rect.right, rect.rect.bottom}.Offsetted(dx, dy).Normalized();
    rect.rect.left = moved.left;
    rect.rect.top = moved.top;
    rect.rect.right = moved.right;
    rect.rect.bottom = moved.bottom;
    return data;
}

HRESULT CVlxExternalRectObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    if (!sink) return S_OK;
    plat::ComPtr<IExportHTML> html;
    if (SUCCEEDED(sink->QueryInterface(IID_IExportHTML, html.PutVoid())) && html) {
        plat::ComPtr<CExportObjData> data = NewExportData(dx, dy);
        if (AddIn()) AddIn()->FillExportData(static_cast<IDispatch*>(data.Get()), dx, dy, phase);
        html->ExportObject(static_cast<IDispatch*>(data.Get()), kExternalRectKind, phase);
    }
    plat::ComPtr<IExportRTF> rtf;
    if (SUCCEEDED(sink->QueryInterface(IID_IExportRTF, rtf.PutVoid())) && rtf) {
        plat::ComPtr<CExportObjData> data = NewExportData(dx, dy);
        rtf->ExportObject(static_cast<IDispatch*>(data.Get()), kExternalRectKind, phase);
    }
    plat::ComPtr<IExportPDF> pdf;
    if (SUCCEEDED(sink->QueryInterface(IID_IExportPDF, pdf.PutVoid())) && pdf) {
        plat::ComPtr<CExportObjData> data = NewExportData(dx, dy);
        char* imageFile = nullptr;
        if (SUCCEEDED(pdf->GetImageFileName(&imageFile)) && imageFile) data->ImageFileName() = imageFile;
        plat::TaskMemFree(imageFile);
        data->AddinsObjectId() = 0;
        data->RtfText().clear();
        if (AddIn()) AddIn()->FillExportData(static_cast<IDispatch*>(data.Get()), dx, dy, phase);
        // The add-in names what it drew; an add-in that leaves the id at 0 has nothing for PDF.
        if (data->AddinsObjectId() != 0) {
            pdf->ExportObject(static_cast<IDispatch*>(data.Get()), kExternalRectKind, phase);
            if ((phase == 0 || phase == 6) && !data->RtfText().empty()) objexport::ExportTextLinesPdf(sink, data.Get());
        }
    }
    return S_OK;
}

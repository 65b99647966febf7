// The external text object's export: HTML only, with the text format, filled in further by
// the add-in.
#include "objects/CVlxExternalTextObjCo.h"

#include "addins/api/IAddInObject.h"
#include "export/api/IExportHTML.h"
#include "objects/ExportObjData.h"

namespace {

constexpr LONG kExternalTextKind = static_cast<LONG>(0x80000002u);

} // namespace

HRESULT CVlxExternalTextObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    if (!sink) return S_OK;
    plat::ComPtr<IExportHTML> html;
    if (FAILED(sink->QueryInterface(IID_IExportHTML, html.PutVoid())) || !html) return S_OK;
    plat::ComPtr<CExportObjData> data = NewExportData(dx, dy);
    GetTextFormat(&data->Format());
    if (AddIn()) AddIn()->FillExportData(static_cast<IDispatch*>(data.Get()), dx, dy, phase);
    html->ExportObject(static_cast<IDispatch*>(data.Get()), kExternalTextKind, phase);
    return S_OK;
}

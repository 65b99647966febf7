// The external text object's export: HTML gets it with the text format, filled in further
// by the add-in. RTF has no form for it: its filter hears of it only to name it among what
// the file leaves out.
#include "objects/CVlxExternalTextObjCo.h"

#include "addins/api/IAddInObject.h"
#include "export/api/IExportHTML.h"
#include "export/api/IExportRTF.h"
#include "objects/ExportObjData.h"

namespace {

constexpr LONG kExternalTextKind = static_cast<LONG>(0x80000002u);

} // namespace

HRESULT CVlxExternalTextObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    if (!sink) return S_OK;
    plat::ComPtr<IExportHTML> html;
    if (SUCCEEDED(sink->QueryInterface(IID_IExportHTML, html.PutVoid())) && html) {
        plat::ComPtr<CExportObjData> data = NewExportData(dx, dy);
        GetTextFormat(&data->Format());
        if (AddIn()) AddIn()->FillExportData(static_cast<IDispatch*>(data.Get()), dx, dy, phase);
        html->ExportObject(static_cast<IDispatch*>(data.Get()), kExternalTextKind, phase);
    }
    plat::ComPtr<IExportRTF> rtf;
    if (SUCCEEDED(sink->QueryInterface(IID_IExportRTF, rtf.PutVoid())) && rtf)
        rtf->ExportObject(static_cast<IDispatch*>(NewExportData(dx, dy).Get()), kExternalTextKind, phase);
    return S_OK;
}

/*
 * Finds the bar codes that do not fit their frames and names them to the user in one message. The
 * form is walked page by page, layer by layer, and each object is asked through its add-in. The
 * warning box only shows the text built here, and an empty text means no box.
 */
#include "designer/view/print/CutBarCodes.h"

#include "addins/oddments/api/IBarCodeAddIn.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/ShownTitle.h"
#include "designer/view/print/FormPages.h"
#include "objects/api/IExternalObject.h"

#include <set>
#include <vector>

namespace {

// An object that is not external, has no add-in, or whose add-in is not a bar code gives false, as
// does a symbol that fits.
bool BarCodeCutOff(CVlxObjectBase* object)
{
    const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    IUnknown* addIn = nullptr;
    if (!external || FAILED(external->GetAddIn(&addIn)) || !addIn) return false;
    plat::ComPtr<IBarCodeAddIn> barCode;
    addIn->QueryInterface(IID_IBarCodeAddIn, barCode.PutVoid());
    return barCode && barCode->IsSymbolCutOff();
}

} // namespace

std::string CutBarCodesMessage(IFileComponent* form)
{
    if (!form) return {};
    // Layers shared by several pages are met once per page; each object is named once.
    std::set<CVlxObjectBase*> seen;
    std::vector<std::string> titles;
    for (LONG page = 0; page < FormPageCount(form); ++page) {
        VlxLayerList* layers = nullptr;
        // A page whose layers cannot be had is passed over; the other pages are still checked.
        if (FAILED(form->GetLayerList(&layers, page)) || !layers) continue;
        for (CVlxLayerBase* layer : *layers)
            for (CVlxObjectBase* object : *layer->GetObjectList())
                if (!object->IsRepeated() && seen.insert(object).second && BarCodeCutOff(object))
                    titles.push_back(ShownTitle(object));
    }
    if (titles.empty()) return {};
    std::string message = "These bar codes do not fit their frames and are cut off: ";
    // The comma goes before each title but the first: A and B give "A, B", and the full stop
    // follows.
    for (size_t i = 0; i < titles.size(); ++i) message += (i ? ", " : "") + titles[i];
    return message + ".";
}

void WarnOfCutBarCodes(plat::HWND owner, IFileComponent* form)
{
    const std::string message = CutBarCodesMessage(form);
    if (!message.empty()) plat::MessageBox(owner, message, "Vellumix", plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

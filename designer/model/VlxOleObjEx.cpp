#include "designer/model/VlxOleObjEx.h"

#include "common/YmrCntrItem.h"
#include "designer/model/ObjectInterface.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IOleItemObject.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "resources/panelry/api/CommandIds.h"

VLX_IMPLEMENT_SERIAL(CVlxOleObjEx, &CVlxRectObjEx::ClassRecord(), 1)

namespace {
constexpr UINT kOleObjectMenu = kMenuOleObject;
constexpr UINT kFirstVerbCommand = 0xE210;
} // namespace

void CVlxOleObjEx::ShowContextMenu()
{
    // The verbs of the item's server would fill the menu's fourth entry; no server runs
    // here, so the entry stays greyed.
    if (m_object) ShowObjectMenu(kOleObjectMenu, {kFirstVerbCommand});
}

CVlxObjectBase* CVlxOleObjEx::Clone(LONG)
{
    if (!Document() || !Core()) return nullptr;
    CVlxObjectBase* copy = nullptr;
    // The copy keeps this object's identifier, so it asks the document for none (finding the
    // next one scans the whole form, which made copying many objects quadratic).
    if (FAILED(Document()->CreateObject(&copy, Core()->GetKind())) || !copy) return nullptr;
    copy->CopyFrom(m_object, TRUE);
    const auto source = QueryObjectInterface<IOleItemObject>(m_object, IID_IOleItemObject);
    CYmrCntrItem* item = nullptr;
    if (source && SUCCEEDED(source->GetClientItem(&item)) && item) {
        item->SetHost(QueryObjectInterface<IRectStyle>(copy, IID_IRectStyle).Get());
        if (const auto target = QueryObjectInterface<IOleItemObject>(copy, IID_IOleItemObject))
            target->SetClientItem(item);
    }
    return copy;
}

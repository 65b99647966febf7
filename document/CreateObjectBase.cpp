/*
 * Turns a stored kind code into either a new proxy object or a component ProgID. Both lookups go
 * through one constant table and the same linear search, so the proxy and the component of a kind
 * come from the same row and cannot drift apart. The table is never changed at run time.
 */
#include "document/CreateObjectBase.h"

#include "common/ComboBoxObject_Base.h"
#include "common/EditTextObject_Base.h"
#include "common/EllipseObject_Base.h"
#include "common/ExternalObject_Base.h"
#include "common/ExternalRectObject_Base.h"
#include "common/ExternalTextObject_Base.h"
#include "common/ImageObject_Base.h"
#include "common/LineObject_Base.h"
#include "common/PolyGonObject_Base.h"
#include "common/PolyLineObject_Base.h"
#include "common/RectObject_Base.h"
#include "common/StaticTextObject_Base.h"
#include "common/VlxCheckBoxObject_Base.h"
#include "common/VlxImageField_Base.h"
#include "common/VlxTableObject_Base.h"
#include "common/YmrOleObject_Base.h"
#include "objects/api/ShapewellClasses.h"

namespace {

struct KindEntry {
    int32_t kind;
    const char* progId;
    // A function rather than an object, so a proxy is constructed only when its kind is asked for.
    CVlxObjectBase* (*createProxy)();
};

// Returning the base pointer gives every instantiation the same signature, which lets them share
// the createProxy column.
template <class Proxy>
CVlxObjectBase* MakeProxy()
{
    return new Proxy();
}

// A new kind needs one row here with both its ProgID and its proxy. Codes must be unique, because
// the search stops at the first match.
const KindEntry kKinds[] = {
    {kKindLine, ProgId_VlxLineObjCo, &MakeProxy<CLineObject_Base>},
    {kKindPolyline, ProgId_VlxPolyLineObjCo, &MakeProxy<CPolyLineObject_Base>},
    {kKindRect, ProgId_VlxRectObjCo, &MakeProxy<CRectObject_Base>},
    {kKindPolygon, ProgId_VlxPolyGonObjCo, &MakeProxy<CPolyGonObject_Base>},
    {kKindEllipse, ProgId_VlxEllipseObjCo, &MakeProxy<CEllipseObject_Base>},
    {kKindImageField, ProgId_VlxImageFieldCo, &MakeProxy<CVlxImageField_Base>},
    {kKindCheckBox, ProgId_VlxCheckBoxObjCo, &MakeProxy<CVlxCheckBoxObject_Base>},
    {kKindStatic, ProgId_VlxStaticObjCo, &MakeProxy<CStaticTextObject_Base>},
    {kKindEdit, ProgId_VlxEditObjCo, &MakeProxy<CEditTextObject_Base>},
    {kKindImage, ProgId_VlxImageObjCo, &MakeProxy<CImageObject_Base>},
    {kKindTable, ProgId_VlxTableObjCo, &MakeProxy<CVlxTableObject_Base>},
    {kKindOle, ProgId_VlxOleObjCo, &MakeProxy<CYmrOleObject_Base>},
    {kKindCombo, ProgId_VlxComboObjCo, &MakeProxy<CComboBoxObject_Base>},
    {kKindExternal, ProgId_VlxExternalObjCo, &MakeProxy<CExternalObject_Base>},
    {kKindExternalRect, ProgId_VlxExternalRectObjCo, &MakeProxy<CExternalRectObject_Base>},
    {kKindExternalText, ProgId_VlxExternalTextObjCo, &MakeProxy<CExternalTextObject_Base>},
};

const KindEntry* FindKind(LONG kind)
{
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

} // namespace

// The proxy comes from a plain new and no pointer to it is kept here, so the caller has to take
// charge of it.
CVlxObjectBase* CreateObjectBase(IUnknown**, LONG kind)
{
    const KindEntry* entry = FindKind(kind);
    return entry ? entry->createProxy() : nullptr;
}

const char* ObjectComponentProgId(LONG kind)
{
    const KindEntry* entry = FindKind(kind);
    return entry ? entry->progId : ProgId_VlxObjComponent;
}

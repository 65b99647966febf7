// The drawing-object server's class table: every creatable object class by CLSID and ProgID.
#include "objects/CVlxEllipseObjCo.h"
#include "objects/CVlxObjComponent.h"
#include "objects/CVlxRectObjCo.h"
#include "objects/PendingKindClasses.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/Server.h"

namespace {

// Makes the table row for class T. The row carries the address of CreateObject<T>, so the server
// can create the object from a CLSID without knowing its type; taking that address instantiates
// the template, which is why the header of each listed class is included above.
template <class T>
plat::com::ClassEntry Entry(const CLSID& clsid, const char* progId)
{
    // The ProgID is the class's display name as well.
    return {clsid, progId, "", progId, "", &plat::com::CreateObject<T>};
}

} // namespace

// The module is a local static: it is built on the first call, once even if several threads arrive
// together, and later calls return the same object.
plat::com::ServerModule& VlxServerModule()
{
    // A new class needs its header, its CLSID and ProgID and a row here. The three names in a row
    // must belong together: the compiler would accept one class beside another's CLSID, and
    // clients would then get the wrong object.
    static plat::com::ServerModule module(
        "Shapewell", {
                         Entry<CVlxObjComponent>(CLSID_VlxObjComponent, ProgId_VlxObjComponent),
                         Entry<CVlxLineObjCo>(CLSID_VlxLineObjCo, ProgId_VlxLineObjCo),
                         Entry<CVlxPolyLineObjCo>(CLSID_VlxPolyLineObjCo, ProgId_VlxPolyLineObjCo),
                         Entry<CVlxRectObjCo>(CLSID_VlxRectObjCo, ProgId_VlxRectObjCo),
                         Entry<CVlxPolyGonObjCo>(CLSID_VlxPolyGonObjCo, ProgId_VlxPolyGonObjCo),
                         Entry<CVlxEllipseObjCo>(CLSID_VlxEllipseObjCo, ProgId_VlxEllipseObjCo),
                         Entry<CVlxImageFieldCo>(CLSID_VlxImageFieldCo, ProgId_VlxImageFieldCo),
                         Entry<CVlxCheckBoxObjCo>(CLSID_VlxCheckBoxObjCo, ProgId_VlxCheckBoxObjCo),
                         Entry<CVlxStaticObjCo>(CLSID_VlxStaticObjCo, ProgId_VlxStaticObjCo),
                         Entry<CVlxEditObjCo>(CLSID_VlxEditObjCo, ProgId_VlxEditObjCo),
                         Entry<CVlxImageObjCo>(CLSID_VlxImageObjCo, ProgId_VlxImageObjCo),
                         Entry<CVlxTableObjCo>(CLSID_VlxTableObjCo, ProgId_VlxTableObjCo),
                         Entry<CVlxOleObjCo>(CLSID_VlxOleObjCo, ProgId_VlxOleObjCo),
                         Entry<CVlxComboObjCo>(CLSID_VlxComboObjCo, ProgId_VlxComboObjCo),
                         Entry<CVlxTextObjCo>(CLSID_VlxTextObjCo, ProgId_VlxTextObjCo),
                         Entry<CVlxExternalObjCo>(CLSID_VlxExternalObjCo, ProgId_VlxExternalObjCo),
                         Entry<CVlxExternalRectObjCo>(CLSID_VlxExternalRectObjCo, ProgId_VlxExternalRectObjCo),
                         Entry<CVlxExternalTextObjCo>(CLSID_VlxExternalTextObjCo, ProgId_VlxExternalTextObjCo),
                     });
    return module;
}

#pragma once
// The components a form document creates, registered in-process for the fuzz targets that
// load documents: the document, database, formula component and every drawing-object class,
// so each kind's record reader runs.

#include "database/CVlxDB.h"
#include "document/CVlxFileComponent.h"
#include "formula/CVlxFormulaCo.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/CVlxEllipseObjCo.h"
#include "objects/PendingKindClasses.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"

namespace fuzzsupport {

template <class T>
inline void Register(const CLSID& clsid, const char* progId)
{
    plat::com::RegisterInProcessClass(clsid, progId, &plat::com::CreateObject<T>);
}

// The drawing-object classes as the object library's class table lists them; that table
// itself cannot be linked here, since every component library names its own.
inline void RegisterObjectClasses()
{
    Register<CVlxObjComponent>(CLSID_VlxObjComponent, ProgId_VlxObjComponent);
    Register<CVlxLineObjCo>(CLSID_VlxLineObjCo, ProgId_VlxLineObjCo);
    Register<CVlxPolyLineObjCo>(CLSID_VlxPolyLineObjCo, ProgId_VlxPolyLineObjCo);
    Register<CVlxRectObjCo>(CLSID_VlxRectObjCo, ProgId_VlxRectObjCo);
    Register<CVlxPolyGonObjCo>(CLSID_VlxPolyGonObjCo, ProgId_VlxPolyGonObjCo);
    Register<CVlxEllipseObjCo>(CLSID_VlxEllipseObjCo, ProgId_VlxEllipseObjCo);
    Register<CVlxImageFieldCo>(CLSID_VlxImageFieldCo, ProgId_VlxImageFieldCo);
    Register<CVlxCheckBoxObjCo>(CLSID_VlxCheckBoxObjCo, ProgId_VlxCheckBoxObjCo);
    Register<CVlxStaticObjCo>(CLSID_VlxStaticObjCo, ProgId_VlxStaticObjCo);
    Register<CVlxEditObjCo>(CLSID_VlxEditObjCo, ProgId_VlxEditObjCo);
    Register<CVlxImageObjCo>(CLSID_VlxImageObjCo, ProgId_VlxImageObjCo);
    Register<CVlxTableObjCo>(CLSID_VlxTableObjCo, ProgId_VlxTableObjCo);
    Register<CVlxOleObjCo>(CLSID_VlxOleObjCo, ProgId_VlxOleObjCo);
    Register<CVlxComboObjCo>(CLSID_VlxComboObjCo, ProgId_VlxComboObjCo);
    Register<CVlxTextObjCo>(CLSID_VlxTextObjCo, ProgId_VlxTextObjCo);
    Register<CVlxExternalObjCo>(CLSID_VlxExternalObjCo, ProgId_VlxExternalObjCo);
    Register<CVlxExternalRectObjCo>(CLSID_VlxExternalRectObjCo, ProgId_VlxExternalRectObjCo);
    Register<CVlxExternalTextObjCo>(CLSID_VlxExternalTextObjCo, ProgId_VlxExternalTextObjCo);
}

inline void RegisterFormComponents()
{
    Register<CVlxFileComponent>(CLSID_VlxFileComponent, ProgId_VlxFileComponent);
    Register<CVlxDB>(CLSID_VlxDB, kVlxDBProgId);
    Register<formula::CVlxFormulaCo>(CLSID_VlxFormulaCo, kFormulaComponentProgId);
    RegisterObjectClasses();
}

} // namespace fuzzsupport

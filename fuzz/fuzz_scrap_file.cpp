// The scrap file reader on arbitrary bytes, into a document made as the scrapbook collection
// makes its own (one empty page and a database). A read either fails, keeping the objects
// read before the fault, or gives objects that store again. The components the document
// creates are linked in and registered in-process, every drawing-object class among them,
// so each kind's record reader runs.
#include "common/ComponentCreation.h"
#include "common/VlxLists.h"
#include "common/VlxObjectBase.h"
#include "database/CVlxDB.h"
#include "document/CVlxFileComponent.h"
#include "document/api/IFileComponent.h"
#include "formula/CVlxFormulaCo.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/CVlxEllipseObjCo.h"
#include "objects/PendingKindClasses.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"
#include "services/scrapbook/ScrapFile.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <class T>
void Register(const CLSID& clsid, const char* progId)
{
    plat::com::RegisterInProcessClass(clsid, progId, &plat::com::CreateObject<T>);
}

// The drawing-object classes as the object library's class table lists them; that table
// itself cannot be linked here, since every component library names its own.
void RegisterObjectClasses()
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

void RegisterComponents()
{
    Register<CVlxFileComponent>(CLSID_VlxFileComponent, ProgId_VlxFileComponent);
    Register<CVlxDB>(CLSID_VlxDB, kVlxDBProgId);
    Register<formula::CVlxFormulaCo>(CLSID_VlxFormulaCo, kFormulaComponentProgId);
    RegisterObjectClasses();
}

// The collection's document: made with one empty page and a database, cleared before its
// release (its pages and database refer back to it).
struct ScrapDocument {
    ScrapDocument()
    {
        if (FAILED(CreateFileComponent(IID_IFileComponent, doc.PutVoid())) || !doc) std::abort();
        CVlxPageBase* page = nullptr;
        VlxPageList* pages = nullptr;
        doc->CreatePage(&page);
        doc->GetPageList(&pages);
        pages->push_back(page);
        doc->CreateDatabase();
    }
    ~ScrapDocument() { doc->ClearDocument(); }
    plat::ComPtr<IFileComponent> doc;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScrapDocument& scrapDocument = []() -> const ScrapDocument& {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_scrap_file";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
        RegisterComponents();
        static const ScrapDocument made;
        return made;
    }();
    IFileComponent* doc = scrapDocument.doc.Get();

    plat::MemoryStream input(data, size);
    plat::com::LastError error;
    ScrapHeader header;
    VlxObjectList objects;
    const bool read = ReadScrap(doc, input, header, objects, error);
    if (read == error.IsSet()) std::abort(); // a failure always says why
    if (read) {
        plat::MemoryStream output;
        WriteScrap(doc, output, header, objects);
    }
    for (CVlxObjectBase* object : objects) delete object;
    return 0;
}

// The form document reader on arbitrary bytes: every header generation, the body with its
// formula and database streams, auto-fill definitions, pages, layers and object records.
// A load either fails with an archive error, leaving no page behind, or gives a document
// that stores again. The components the document creates are linked in and registered
// in-process; object kinds other than the rectangle fail to create, as a missing object
// library would.
#include "common/VlxLists.h"
#include "database/CVlxDB.h"
#include "document/CVlxFileComponent.h"
#include "document/IFileComponent.h"
#include "formula/CVlxFormulaCo.h"
#include "formula/IVlxFormulaCo.h"
#include "objects/CVlxRectObjCo.h"
#include "objects/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void RegisterComponents()
{
    using plat::com::CreateObject;
    plat::com::RegisterInProcessClass(CLSID_VlxFileComponent, ProgId_VlxFileComponent, &CreateObject<CVlxFileComponent>);
    plat::com::RegisterInProcessClass(CLSID_VlxDB, kVlxDBProgId, &CreateObject<CVlxDB>);
    plat::com::RegisterInProcessClass(CLSID_VlxFormulaCo, kFormulaComponentProgId, &CreateObject<formula::CVlxFormulaCo>);
    plat::com::RegisterInProcessClass(CLSID_VlxRectObjCo, ProgId_VlxRectObjCo, &CreateObject<CVlxRectObjCo>);
}

plat::ComPtr<IFileComponent> NewDocument()
{
    void* out = nullptr;
    if (FAILED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out)) || !out) std::abort();
    auto doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    if (FAILED(doc->CreateDatabase()) || FAILED(doc->CreateFormulaComponent())) std::abort();
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
        RegisterComponents();
        return true;
    }();
    (void)quiet;

    const plat::ComPtr<IFileComponent> doc = NewDocument();
    doc->CheckFormBuffer(data, static_cast<LONG>(size), FALSE);
    plat::MemoryStream input(data, size);
    plat::Archive load(input, plat::Archive::Mode::Load);
    bool loaded = false;
    try {
        doc->Serialize(&load);
        loaded = true;
    } catch (const plat::ArchiveException&) {
    }
    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    if (!loaded && !pages->empty()) std::abort(); // a failed load left pages behind
    if (loaded) {
        plat::MemoryStream output;
        plat::Archive store(output, plat::Archive::Mode::Store);
        doc->Serialize(&store);
    }
    doc->ClearDocument();
    return 0;
}

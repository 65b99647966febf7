// The form document reader on arbitrary bytes: every header generation, the body with its
// formula and database streams, auto-fill definitions, pages, layers and object records.
// A load either fails with an archive error, leaving no page behind, or gives a document
// that stores again. The components the document creates are linked in and registered
// in-process, every drawing-object class among them, so each kind's record reader runs.
#include "common/ResourceStrings.h"
#include "common/api/VlxLists.h"
#include "document/api/IFileComponent.h"
#include "fuzz/FormComponents.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

plat::ComPtr<IFileComponent> NewDocument()
{
    void* out = nullptr;
    if (FAILED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out)) || !out)
        std::abort();
    auto doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    if (FAILED(doc->CreateDatabase()) || FAILED(doc->CreateFormulaComponent())) std::abort();
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        // Text objects convert and measure their rich text, which needs an application
        // (off screen here).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_form_document";
        static char* argv[] = {name, nullptr};
        // Ended with the process, so that the font configuration is released too.
        static QApplication application(argc, argv);
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
        fuzzsupport::RegisterFormComponents();
        // Message texts load the resource library for each call and unload it after; held
        // open here, its coverage counters stay mapped between the runs.
        dlopen(ResourceLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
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

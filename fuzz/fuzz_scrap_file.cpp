// The scrap file reader on arbitrary bytes, into a document made as the scrapbook collection
// makes its own (one empty page and a database). A read either fails without throwing,
// saying why and leaving the scrap it read into as it was, or gives objects that store again. The components the
// document creates are linked in and registered in-process, every drawing-object class among them, so each kind's
// record reader runs.
#include "common/ComponentCreation.h"
#include "common/api/VlxLists.h"
#include "common/VlxObjectBase.h"
#include "common/YmrCntrItem.h"
#include "document/api/IFileComponent.h"
#include "fuzz/FormComponents.h"
#include "formula/api/IVlxFormulaCo.h"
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
        fuzzsupport::RegisterFormComponents();
        static const ScrapDocument made;
        return made;
    }();
    IFileComponent* doc = scrapDocument.doc.Get();

    plat::MemoryStream input(data, size);
    plat::com::LastError error;
    ScrapContent scrap;
    const bool read = ReadScrap(doc, input, scrap, error);
    if (read == error.IsSet()) std::abort(); // a failure always says why
    if (read) {
        plat::MemoryStream output;
        WriteScrap(doc, output, scrap);
    } else if (!scrap.objects.empty() || !scrap.items.empty() || scrap.header.count != 0) {
        std::abort(); // a failed read keeps nothing of what it read
    }
    return 0;
}

#pragma once
// The server's application object: the shared property pages of its kinds, one object per
// page class for the whole process, made at library load and deleted at unload.

#include "addins/oddments/AddInKinds.h"
#include "common/api/VlxLists.h"

#include <array>
#include <memory>

namespace plat {
class CPropertyPage;
}
class CBarCodePage;

// A kind's fill step for the object property sheet: fills the kind's shared page from the
// selected objects' kind interfaces. S_OK adds the page, S_FALSE adds nothing and answers S_OK,
// a failure adds nothing and is answered.
using AddInPageFill = HRESULT (*)(plat::CPropertyPage& page, const VlxPtrList& selection);

class CAddInApp {
public:
    // The one instance; the first use starts it.
    static CAddInApp& Instance();

    BOOL InitInstance();
    int ExitInstance();

    // The kind's shared page; null when the kind has none (yet) or it could not be made.
    plat::CPropertyPage* Page(AddInKind kind) const;
    // The kind's fill step; null while the kind has none.
    AddInPageFill PageFill(AddInKind kind) const;
    CBarCodePage* BarCodePage() const;

private:
    CAddInApp() = default;
    std::array<std::unique_ptr<plat::CPropertyPage>, kAddInKindCount> m_pages;
};

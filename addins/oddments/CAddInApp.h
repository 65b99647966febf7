#pragma once
// The server's application object: the shared property pages of its kinds, one object per
// page class for the whole process, made at library load and deleted at unload.

#include "addins/oddments/AddInKinds.h"

#include <array>
#include <memory>

namespace plat {
class CPropertyPage;
}
class CBarCodePage;

class CAddInApp {
public:
    // The one instance; the first use starts it.
    static CAddInApp& Instance();

    BOOL InitInstance();
    int ExitInstance();

    // The kind's shared page; null when the kind has none (yet) or it could not be made.
    plat::CPropertyPage* Page(AddInKind kind) const;
    CBarCodePage* BarCodePage() const;

private:
    CAddInApp() = default;
    std::array<std::unique_ptr<plat::CPropertyPage>, kAddInKindCount> m_pages;
};

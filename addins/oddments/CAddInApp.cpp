#include "addins/oddments/CAddInApp.h"

#include "addins/oddments/pages/CBarCodePage.h"

#include <new>

namespace {

struct AddInPageRow {
    AddInKind kind;
    std::unique_ptr<plat::CPropertyPage> (*create)();
};

// The pages in the order they are made; a kind without a factory has no page yet.
constexpr AddInPageRow kAddInPages[] = {
    {AddInKind::BarCode, [] { return std::unique_ptr<plat::CPropertyPage>(new (std::nothrow) CBarCodePage); }},
    {AddInKind::ReelText, nullptr},  {AddInKind::ArrowLine, nullptr}, {AddInKind::AnnotationLine, nullptr},
    {AddInKind::Circle, nullptr},    {AddInKind::Curve, nullptr},     {AddInKind::DBText, nullptr},
    {AddInKind::Comb, nullptr},      {AddInKind::FormInfo, nullptr},  {AddInKind::Date, nullptr},
};

} // namespace

CAddInApp& CAddInApp::Instance()
{
    static CAddInApp app;
    static const bool started = app.InitInstance();
    (void)started;
    return app;
}

BOOL CAddInApp::InitInstance()
{
    for (const AddInPageRow& row : kAddInPages) {
        auto& page = m_pages[static_cast<size_t>(row.kind)];
        if (!page && row.create) page = row.create();
    }
    return TRUE;
}

int CAddInApp::ExitInstance()
{
    for (const AddInPageRow& row : kAddInPages) m_pages[static_cast<size_t>(row.kind)].reset();
    return 0;
}

plat::CPropertyPage* CAddInApp::Page(AddInKind kind) const
{
    return m_pages[static_cast<size_t>(kind)].get();
}

CBarCodePage* CAddInApp::BarCodePage() const
{
    return static_cast<CBarCodePage*>(Page(AddInKind::BarCode));
}

/*
 * Owns one property page per add-in kind and pairs it with the function that fills it. A single
 * table drives both: start-up makes the pages from it, shutdown destroys them by it, and the fill
 * lookup searches it. The first call of Instance makes the pages, and callers then borrow them by
 * kind.
 */
#include "addins/oddments/CAddInApp.h"

#include "addins/oddments/lines/LinePageFills.h"
#include "addins/oddments/pages/CAnnotationLinePage.h"
#include "addins/oddments/pages/CArchLinePropPage.h"
#include "addins/oddments/pages/CArrowLinePage.h"
#include "addins/oddments/pages/CCircleLinePropPage.h"
#include "addins/oddments/pages/CBarCodePage.h"
#include "addins/oddments/pages/CBarCodePageFill.h"
#include "addins/oddments/pages/CComboTextPage.h"
#include "addins/oddments/pages/CDBTextPropPage.h"
#include "addins/oddments/pages/CDatePage.h"
#include "addins/oddments/pages/CFormInfoPage.h"
#include "addins/oddments/pages/CReelTextPropPageA.h"

#include <new>

namespace {

struct AddInPageRow {
    AddInKind kind;
    std::unique_ptr<plat::CPropertyPage> (*create)();
    AddInPageFill fill;
};

template <class Page>
std::unique_ptr<plat::CPropertyPage> MakePage()
{
    // A failed allocation gives null instead of throwing, so the kind's slot stays empty and Page
    // answers null for it.
    return std::unique_ptr<plat::CPropertyPage>(new (std::nothrow) Page);
}

// The pages in the order they are made; a kind without a factory has no page yet.
constexpr AddInPageRow kAddInPages[] = {
    {AddInKind::BarCode, MakePage<CBarCodePage>, FillBarCodePage},
    {AddInKind::ReelText, MakePage<CReelTextPropPageA>, FillReelTextPage},
    {AddInKind::ArrowLine, MakePage<CArrowLinePage>, FillArrowLinePage},
    {AddInKind::AnnotationLine, MakePage<CAnnotationLinePage>, FillAnnotationLinePage},
    {AddInKind::Circle, MakePage<CCircleLinePropPage>, FillCirclePage},
    {AddInKind::Curve, MakePage<CArchLinePropPage>, FillCurvePage},
    {AddInKind::DBText, MakePage<CDBTextPropPage>, CDBTextPropPage::Fill},
    {AddInKind::Comb, MakePage<CComboTextPage>, CComboTextPage::Fill},
    {AddInKind::FormInfo, MakePage<CFormInfoPage>, FillFormInfoPage},
    {AddInKind::Date, MakePage<CDatePage>, FillDatePage},
};

const AddInPageRow* RowOf(AddInKind kind)
{
    for (const AddInPageRow& row : kAddInPages)
        if (row.kind == kind) return &row;
    return nullptr;
}

} // namespace

CAddInApp& CAddInApp::Instance()
{
    static CAddInApp app;
    // Runs InitInstance once, after the object is built. A page constructor must not call
    // Instance, since re-entering this initialisation is undefined. Pages dropped by ExitInstance
    // do not come back through here.
    static const bool started = app.InitInstance();
    (void)started;
    return app;
}

BOOL CAddInApp::InitInstance()
{
    for (const AddInPageRow& row : kAddInPages) {
        auto& page = m_pages[static_cast<size_t>(row.kind)];
        // Only empty slots are filled, so a repeated call leaves existing pages and the pointers
        // to them intact.
        if (!page && row.create) page = row.create();
    }
    return TRUE;
}

int CAddInApp::ExitInstance()
{
    // Pointers handed out by Page dangle from here on.
    for (const AddInPageRow& row : kAddInPages) m_pages[static_cast<size_t>(row.kind)].reset();
    return 0;
}

plat::CPropertyPage* CAddInApp::Page(AddInKind kind) const { return m_pages[static_cast<size_t>(kind)].get(); }

AddInPageFill CAddInApp::PageFill(AddInKind kind) const
{
    const AddInPageRow* row = RowOf(kind);
    // Depends on the table alone, so a fill function is returned even when the page itself could
    // not be made.
    return row ? row->fill : nullptr;
}

// The cast holds only while the bar code row makes a CBarCodePage; a null page stays null.
CBarCodePage* CAddInApp::BarCodePage() const { return static_cast<CBarCodePage*>(Page(AddInKind::BarCode)); }

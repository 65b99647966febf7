// Property sheets in the running designer as a user opens them: right after inserting an
// object that needs a choice, and by double clicking a placed object.
#include "common/VlxObjectBase.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

#include <QTest>

#include <vector>

namespace {

constexpr UINT kImagePageTemplate = 175;

class EndToEndProperties : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }
    // Records the template of the page each property sheet opens on, then cancels it.
    void RecordSheets()
    {
        plat::SetModalHook([this](const plat::ModalRequest& request) -> int {
            if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
            auto* sheet = static_cast<plat::CPropertySheet*>(request.dialog);
            m_sheetPages.push_back(sheet->GetActivePage() ? sheet->GetActivePage()->GetTemplateId() : 0);
            return plat::IDCANCEL;
        });
    }
    // The client point at the middle of a document rectangle.
    QPoint ClientMiddle(LONG left, LONG top, LONG right, LONG bottom) const
    {
        LONG x = (left + right) / 2;
        LONG y = (top + bottom) / 2;
        Doc()->DocToClient(&x, &y);
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    std::vector<UINT> m_sheetPages;
};

TEST_F(EndToEndProperties, AnInsertedImageOpensItsSheetOnTheImagePageAndADoubleClickOpensItAgain)
{
    RecordSheets();
    View()->CreateImageObject(1000, 1000, 3000, 2500);
    Settle();
    // The user chooses the picture at once.
    ASSERT_EQ(m_sheetPages.size(), 1u);
    EXPECT_EQ(m_sheetPages[0], kImagePageTemplate);
    ASSERT_EQ(View()->Selection().GetCount(), 1);

    QTest::mouseDClick(View()->GetWidget(), Qt::LeftButton, Qt::NoModifier, ClientMiddle(1000, 1000, 3000, 2500));
    Settle();
    ASSERT_EQ(m_sheetPages.size(), 2u);
    EXPECT_EQ(m_sheetPages[1], kImagePageTemplate);
}

} // namespace

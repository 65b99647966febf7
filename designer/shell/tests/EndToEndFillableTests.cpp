// The Fillable box of the property sheet in the running designer: a new field shows it
// ticked, and a field with it unticked is passed over when the form is filled in.
#include "designer/pages/CPropertiesDlg.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "document/api/IFileComponent.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "platform/core/DialogHook.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QPoint>
#include <QWidget>

namespace end_to_end_fillable {

constexpr unsigned kFillInTest = 32771;
constexpr int kFillableCheck = 1082;

class EndToEndFillable : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    // Opens the selected object's sheet on its common page (the last tab), notes the
    // Fillable box, sets it as asked and presses OK.
    Qt::CheckState SetFillableOfSelection(Qt::CheckState wanted)
    {
        Qt::CheckState shown = Qt::PartiallyChecked;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
            auto* sheet = static_cast<plat::CPropertySheet*>(request.dialog);
            sheet->SetActivePage(sheet->GetPageCount() - 1);
            auto* box = sheet->GetActivePage()->GetWidget()->findChild<QCheckBox*>(QString::number(kFillableCheck));
            if (!box) return plat::IDCANCEL;
            shown = box->checkState();
            box->setCheckState(wanted);
            return sheet->PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
        });
        View()->Selection().ShowProperties();
        Settle();
        return shown;
    }
    // Where the field editor that has the focus lies in the view, or -1 without one.
    int FocusLeftInView() const
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (auto* editor = dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(window)))
                return editor->GetWidget()->mapToGlobal(QPoint(0, 0)).x() -
                       View()->GetWidget()->mapToGlobal(QPoint(0, 0)).x();
        return -1;
    }
};

TEST_F(EndToEndFillable, ANewFieldShowsFillableAndUntickedItIsPassedOver)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    DocClick(2000, 750);
    ASSERT_EQ(View()->Selection().GetCount(), 1);
    EXPECT_EQ(SetFillableOfSelection(Qt::Unchecked), Qt::Checked);
    View()->CreateEditObject(4000, 500, 7000, 1000);
    Settle();

    Main()->RouteCommand(kFillInTest);
    Settle();
    // The first field opens no editor: the fill-in test starts in the second.
    LONG secondLeft = 4000;
    LONG top = 500;
    Doc()->DocToClient(&secondLeft, &top);
    EXPECT_GE(FocusLeftInView(), static_cast<int>(secondLeft) - 2);
}

} // namespace end_to_end_fillable

// Closing the form hides the description tip of the field under the mouse.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/tests/FillerHost.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "platform/ui/WindowApi.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace fillertest;

namespace {

class CloseTip : public FillerHostTest {};

TEST_F(CloseTip, ClosingTheFormPopsTheFieldsTip)
{
    FormSpec spec;
    spec.repeatFlags = {true};
    spec.tableRows = 3;
    ASSERT_TRUE(Open(spec));
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(0));
    IFileComponent* doc = Control().Document();
    VlxLayerList* layers = nullptr;
    doc->GetLayerList(&layers, -1);
    ComPtr<ITableObject> table;
    (*(*layers)[0]->GetObjectList())[0]->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
    ASSERT_TRUE(table);
    // Each cell gets the same description and is made fillable, so the expected tip does not
    // depend on which cell the point falls in.
    for (CVlxObjectBase* cell : *table->GetCellObjectList()) {
        cell->Core()->SetDescription("Amount");
        cell->Core()->SetFillable(TRUE);
    }
    const HWND view = Child(CFillView::kChildId);
    const auto* fillView = static_cast<CFillView*>(Window::FromHandle(view));
    // Document coordinates: 1520 + 2 * 250 + 100 = 2120, which lies in the table's third row.
    // DocToClient then converts both values in place for the mouse message.
    LONG x = 3000, y = 1520 + 2 * 250 + 100;
    doc->DocToClient(&x, &y);
    SendMessage(view, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
    // The tip has to be up before the close; otherwise the empty text checked at the end would
    // prove nothing.
    ASSERT_EQ(fillView->Tool().TipText(), "Amount");

    EXPECT_TRUE(CallBool(DISPID_FILLER_CLOSEFILE));
    EXPECT_EQ(fillView->Tool().TipText(), "");
}

} // namespace

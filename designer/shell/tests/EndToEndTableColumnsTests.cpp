// Setting a table's columns in the running designer as a user does: a click on a data cell,
// Split Cells with the part count and the side-by-side choice, Remove Cell on a data cell.
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/TableDialogs.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QAction>
#include <QTest>

namespace end_to_end_table_columns {

constexpr unsigned kSplitCells = 32794;
constexpr unsigned kRemoveCell = 32909;

// A table of three 1200-unit columns, a label row and two data rows of 300 units.
constexpr LONG kLeft = 500;
constexpr LONG kTop = 2000;
constexpr LONG kRowHeight = 300;

class EndToEndTableColumns : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        Main()->activateWindow();
        View()->CreateTableObject(kLeft, kTop, kLeft + 3600, kTop + 3 * kRowHeight);
        Settle();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }

    CVlxObjectBase* Table() const { return FirstOfKind(kKindTable); }
    // How many cells of one kind (labels 9, fields 10) the table holds.
    int Cells(LONG kind) const
    {
        const auto table = QueryObjectInterface<ITableObject>(Table(), IID_ITableObject);
        int count = 0;
        for (CVlxObjectBase* cell : *table->GetCellObjectList())
            if (cell->Core() && cell->Core()->GetKind() == kind) ++count;
        return count;
    }
    // Clicks in the middle of a column of a row (0 the label row): the first click selects
    // the table, the second that cell alone.
    void ClickCell(int column, int row)
    {
        LONG x = kLeft + column * 1200 + 600;
        LONG y = kTop + row * kRowHeight + kRowHeight / 2;
        Doc()->DocToClient(&x, &y);
        View()->ClearSelection();
        Settle();
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(View()->GetWidget(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(static_cast<int>(x), static_cast<int>(y)));
            Settle();
        }
        ASSERT_EQ(Table()->SelectedCells().size(), 1u);
    }
    static void Trigger(unsigned command)
    {
        Main()->UpdateCommandUI();
        QAction* action = Main()->Action(command);
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        Settle();
    }
};

TEST_F(EndToEndTableColumns, SplittingADataCellSideBySideGivesTheTableAFourthColumnAndRemoveCellTakesItAway)
{
    ASSERT_EQ(Cells(kKindEdit), 3);
    ASSERT_EQ(Cells(kKindStatic), 3);
    int asked = 0;
    plat::SetModalHook([&asked](const plat::ModalRequest& request) -> int {
        if (request.kind != "CCellCountDlg") return plat::IDCANCEL;
        ++asked;
        auto* split = static_cast<CellCountRequest*>(request.dialog);
        split->count = 2;
        split->sideBySide = TRUE;
        return plat::IDOK;
    });
    ClickCell(2, 1);
    Trigger(kSplitCells);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Cells(kKindEdit), 4);
    // The header row gets its fourth column the same way.
    ClickCell(2, 0);
    Trigger(kSplitCells);
    EXPECT_EQ(Cells(kKindStatic), 4);

    // A data cell is picked in any repeated row.
    ClickCell(0, 2);
    Trigger(kRemoveCell);
    EXPECT_EQ(Cells(kKindEdit), 3);
    EXPECT_EQ(Cells(kKindStatic), 4);
}

} // namespace end_to_end_table_columns

// Cell borders in the running designer: Arrange > Cell Borders frames the cells the user
// selected with the select tool, whatever cell a context menu picked before, and the table's
// own context menu frames the cell under the click.
#include "designer/model/ObjectInterface.h"
#include "designer/model/TableDialogs.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/PopupMenu.h"

#include <QCursor>
#include <QMouseEvent>

#include <vector>

namespace end_to_end_cell_borders {

constexpr COLORREF kRed = 0x0000FF;

class EndToEndCellBorders : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        // Three columns of data cells below a label row.
        View()->CreateTableObject(500, 2000, 4100, 2900);
        Settle();
        m_table = FirstOfKind(kKindTable);
        ASSERT_TRUE(m_table);
        m_cells = QueryObjectInterface<ITableObject>(m_table, IID_ITableObject);
        ASSERT_TRUE(m_cells);
        ASSERT_EQ(DataCells().size(), 3u);
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }

    // The data cells, left to right.
    std::vector<CVlxTableCell*> DataCells() const
    {
        std::vector<CVlxTableCell*> leaves;
        for (CVlxTableCell* c = m_cells->GetFieldRoot(); c; c = m_cells->GetNextFieldCell(c, FALSE))
            if (!m_cells->GetChildCell(c, 0)) leaves.push_back(c);
        return leaves;
    }
    COLORREF BorderColour(size_t column) const
    {
        TableCellBlock block;
        m_cells->GetCellBlock(DataCells()[column], &block);
        return block.line.colour;
    }
    // A point of the view in the middle of a data cell's column, in the table's data rows.
    plat::Point DataCellPoint(size_t column) const
    {
        LONG x = 1100 + static_cast<LONG>(column) * 1200, y = 2450;
        Doc()->DocToClient(&x, &y);
        return {x, y};
    }
    void Press(QEvent::Type type, plat::Point at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* widget = View()->GetWidget();
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, modifiers);
        QApplication::sendEvent(widget, &event);
        Settle();
    }
    void LeftClick(plat::Point at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        Press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        Press(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // A right click with the pointer there; Answer says what the menu that shows gets.
    void RightClick(plat::Point at) const
    {
        QCursor::setPos(View()->GetWidget()->mapToGlobal(QPoint(at.x, at.y)));
        Press(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        Press(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    // Menus are answered with command, the border dialog with red borders; counts the dialogs.
    void Answer(UINT command)
    {
        plat::SetModalHook([this, command](const plat::ModalRequest& request) -> int {
            if (request.kind == "popup-menu") {
                static_cast<plat::PopupMenu*>(request.dialog)->chosen = command;
                return 0;
            }
            if (request.kind != "CCellBorderDlg") return plat::IDCANCEL;
            ++m_borderDialogs;
            static_cast<CellBorderRequest*>(request.dialog)->colour = kRed;
            return plat::IDOK;
        });
    }

    CVlxObjectBase* m_table = nullptr;
    plat::ComPtr<ITableObject> m_cells;
    int m_borderDialogs = 0;
};

TEST_F(EndToEndCellBorders, ArrangeCellBordersFramesTheSelectedCellsNotTheOneAMenuPicked)
{
    // The table, then its first data cell, then the third added with Shift.
    View()->ClearSelection();
    Settle();
    LeftClick(DataCellPoint(0));
    LeftClick(DataCellPoint(0));
    LeftClick(DataCellPoint(2), Qt::ShiftModifier);
    ASSERT_EQ(m_table->SelectedCells().size(), 2u);
    // A right click on the middle cell shows the table's menu, which Escape closes.
    Answer(0);
    RightClick(DataCellPoint(1));
    ASSERT_EQ(m_table->SelectedCells().size(), 2u);

    Main()->UpdateCommandUI();
    ASSERT_TRUE(Main()->Action(ID_ARRANGE_CELL_BORDERS)->isEnabled());
    Main()->RouteCommand(ID_ARRANGE_CELL_BORDERS);
    Settle();
    EXPECT_EQ(m_borderDialogs, 1);
    EXPECT_EQ(BorderColour(0), kRed);
    EXPECT_NE(BorderColour(1), kRed);
    EXPECT_EQ(BorderColour(2), kRed);
    EXPECT_TRUE(m_child->Document()->IsModified());

    // One step takes both borders back.
    Main()->RouteCommand(ID_EDIT_UNDO);
    Settle();
    m_cells = QueryObjectInterface<ITableObject>(FirstOfKind(kKindTable), IID_ITableObject);
    ASSERT_TRUE(m_cells);
    EXPECT_NE(BorderColour(0), kRed);
    EXPECT_NE(BorderColour(2), kRed);
}

TEST_F(EndToEndCellBorders, TheTableMenusCellBordersFramesTheCellUnderTheClickOnly)
{
    // A right click on a table that is not selected selects it alone, none of its cells.
    View()->ClearSelection();
    Settle();
    Answer(ID_ARRANGE_CELL_BORDERS);
    RightClick(DataCellPoint(1));
    ASSERT_TRUE(m_table->SelectedCells().empty());
    EXPECT_EQ(m_borderDialogs, 1);
    EXPECT_NE(BorderColour(0), kRed);
    EXPECT_EQ(BorderColour(1), kRed);

    // The cell the menu picked is not kept for later commands: without selected cells the
    // main menu's command is off and frames nothing.
    Main()->UpdateCommandUI();
    EXPECT_FALSE(Main()->Action(ID_ARRANGE_CELL_BORDERS)->isEnabled());
    Main()->RouteCommand(ID_ARRANGE_CELL_BORDERS);
    Settle();
    EXPECT_EQ(m_borderDialogs, 1);
}

} // namespace end_to_end_cell_borders

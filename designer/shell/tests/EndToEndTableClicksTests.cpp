// Clicks on a table in the running designer, as testers met them: a double click anywhere on
// the table opens the table's property sheet, and clicks that change nothing leave the form
// unmodified and its undo history as it was.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/CSelection.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"

#include <QPoint>

#include <string>
#include <vector>

namespace end_to_end_table_clicks {

using sweep::Kind;

class EndToEndTableClicks : public sweep::KindFixture {
protected:
    // A table drawn with its tool, then saved so that the form starts unmodified.
    CVlxObjectBase* DrawnTable()
    {
        const Kind table{"Table", ID_INSERT_TABLE, nullptr, -1, kKindTable, sweep::Gesture::Drag, {{0, 0}, {260, 90}}};
        const std::vector<CVlxObjectBase*> made = Draw(table, m_origin);
        if (made.size() != 1) return nullptr;
        m_child->Document()->OnSaveDocument(vlxtest::MakeTempDir() + "/table.vlx");
        return made.front();
    }
    const QPoint m_origin{120, 120};
};

TEST_F(EndToEndTableClicks, ADoubleClickAnywhereOnATableOpensItsSheetAndChangesNothing)
{
    CVlxObjectBase* table = DrawnTable();
    ASSERT_TRUE(table);
    CountSheets();
    // The header row, the field row, the lines between cells and the corners inside.
    const std::vector<QPoint> points = {{30, 10},  {130, 10}, {30, 60},  {200, 70}, {130, 45},
                                        {129, 30}, {131, 60}, {250, 80}, {10, 85}};
    for (const QPoint& point : points) {
        SCOPED_TRACE(std::to_string(point.x()) + "," + std::to_string(point.y()));
        // Whether the table is selected before or not.
        for (const bool selectedFirst : {true, false}) {
            SCOPED_TRACE(selectedFirst ? "selected" : "not selected");
            View()->ClearSelection();
            if (selectedFirst) ViewClick(m_origin + point);
            ASSERT_EQ(View()->GetEditingWindow(), nullptr);
            m_sheets = 0;
            ViewDoubleClick(m_origin + point);
            EXPECT_EQ(m_sheets, 1) << "the table's sheet";
            EXPECT_EQ(View()->GetEditingWindow(), nullptr) << "a cell is open for typing";
            EXPECT_FALSE(m_child->Document()->IsModified());
        }
    }
    // One undo still takes the whole table away: nothing else was recorded.
    Main()->RouteCommand(ID_EDIT_UNDO);
    Settle();
    EXPECT_TRUE(PageObjects().empty());
}

TEST_F(EndToEndTableClicks, ASecondClickOnAHeaderCellLeavesTheFormUnmarked)
{
    CVlxObjectBase* table = DrawnTable();
    ASSERT_TRUE(table);
    View()->ClearSelection();
    ViewClick(m_origin + QPoint(30, 10));
    ASSERT_TRUE(View()->Selection().Contains(table));
    ViewClick(m_origin + QPoint(30, 10));
    EXPECT_FALSE(m_child->Document()->IsModified());
    // Closing it unchanged changes nothing either.
    View()->EndEditing();
    Settle();
    EXPECT_FALSE(m_child->Document()->IsModified());
    // One undo takes the whole table away: nothing else was recorded.
    Main()->RouteCommand(ID_EDIT_UNDO);
    Settle();
    EXPECT_TRUE(PageObjects().empty());
}

} // namespace end_to_end_table_clicks

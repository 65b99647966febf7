// The position pages: values shown and typed in the display unit, refusals, and what an
// apply writes into the objects.
#include "designer/pages/CPolyPositionPage.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IPointList.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VertexBlock.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QListWidget>

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace {

class PositionPages : public ::testing::Test {
protected:
    // Messages and the remembered page outlive a test, so both are cleared to give each test the
    // same start.
    void SetUp() override
    {
        vlxtest::TakeShownMessages();
        LastPropertyPage() = nullptr;
    }

    // Runs the sheet for objects on its page of template, types texts into edits and
    // presses OK; true when the sheet closed.
    bool TypeAndOk(VlxObjectList objects, UINT templateId, std::vector<std::pair<int, QString>> texts,
                   std::function<void(CPropertiesDlg&)> before = {})
    {
        bool closed = false;
        // The handler runs inside ShowPropertySheet below and works on this function's locals by
        // reference, which is why closed is read only after that call.
        OnSheetShown([&](CPropertiesDlg& sheet) {
            // The place of a page depends on the sheet, so it is found by its template id. If no
            // page matches, the active one stays.
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetTemplateId() == templateId) sheet.SetActivePage(i);
            // Called with the page active and nothing typed yet, so a test can read the values as
            // first shown.
            if (before) before(sheet);
            for (const auto& [id, text] : texts) EditOf(sheet, id)->setText(text);
            // The button answers whether the sheet closed. After a refusal it is still open and
            // has to be cancelled, while closed stays false to report the refusal.
            closed = sheet.PressButton(plat::PSBTN_OK);
            if (!closed) sheet.PressButton(plat::PSBTN_CANCEL);
            return closed ? plat::IDOK : plat::IDCANCEL;
        });
        ShowPropertySheet(objects);
        return closed;
    }

    // The object must have the rectangle interface, as the result of the query is used without a
    // check.
    static plat::Rect RectOf(CVlxObjectBase* object)
    {
        plat::Rect r;
        auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle);
        style->GetRect(&r);
        return r;
    }

    vlxtest::HookGuard hooks;
    SharedPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(PositionPages, LineEndPointsAreCheckedAgainstTheirLimitsInTheDisplayUnit)
{
    // One line serves all the cases, so what an accepted case wrote is still there at the end.
    CVlxObjectBase* line = document.Make(kKindLine);
    struct Case {
        int16_t unit;
        QString endY;
        bool accepted;
        std::string message;
    };
    // The upper limit is 64 cm, or 32000 units at 500 to the centimetre. In inches that is 32000 /
    // 1270 = 25.1969, shown as 25.197, so 25.198 is just too much. Both limits themselves are
    // accepted.
    const Case cases[] = {
        {0, "64", true, ""},
        {0, "0", true, ""},
        {0, "64.001", false, "Please enter a number between 0.000cm and 64.000cm."},
        {1, "25.198", false, "Please enter a number between 0.000inch and 25.197inch."},
        {0, "far", false, "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endY.toStdString());
        document.unit = c.unit;
        // Edit 1065 feeds the first of the four line coordinates and 1068 the last, as the check
        // after the loop shows.
        const bool closed = TypeAndOk({line}, 166, {{1065, "1"}, {1068, c.endY}});
        EXPECT_EQ(closed, c.accepted);
        const auto shown = vlxtest::TakeShownMessages();
        if (c.accepted) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
    }
    // The last accepted run wrote the end points.
    auto shape = QueryObjectInterface<ILineShape>(line, IID_ILineShape);
    LONG points[4] = {};
    shape->GetArrow(points);
    // 1 cm is 500 units, and the 0 comes from the second case. The inch case also typed 1 and
    // would have left 1270 here, so the refused sheets wrote nothing, not even their valid edit.
    EXPECT_EQ(points[0], 500);
    EXPECT_EQ(points[3], 0);
}

TEST_F(PositionPages, ARefusedEndPointLeavesTheFocusOnTheLastEndPointEdit)
{
    CVlxObjectBase* line = document.Make(kKindLine);
    bool focusOnEndY = false;
    OnSheetShown([&](CPropertiesDlg& sheet) {
        sheet.SetActivePage(1);
        sheet.GetWidget()->show();
        sheet.GetWidget()->activateWindow();
        // Lets the window activation take effect before the focus is set and later read.
        QApplication::processEvents();
        // 70 is above the limit of 64 cm. The bad value is in the first edit and has the focus, so
        // finding the focus on 1068 afterwards shows that the refusal moved it.
        EditOf(sheet, 1065)->setText("70");
        EditOf(sheet, 1065)->setFocus();
        EXPECT_FALSE(sheet.PressButton(plat::PSBTN_OK));
        // Has to be read before Cancel closes the sheet and its edits.
        focusOnEndY = QApplication::focusWidget() == EditOf(sheet, 1068);
        sheet.PressButton(plat::PSBTN_CANCEL);
        return plat::IDCANCEL;
    });
    VlxObjectList objects{line};
    ShowPropertySheet(objects);
    EXPECT_TRUE(focusOnEndY);
}

TEST_F(PositionPages, AVertexTypedInThousandthsIsStoredTruncatedAndAppliedRounded)
{
    CVlxObjectBase* polygon = document.Make(kKindPolygon);
    ReplaceVertices(QueryObjectInterface<IPointList>(polygon, IID_IPointList).Get(),
                    {{500, 500}, {1000, 500}, {1000, 1000}});
    // The page object is shared between sheets, so its members keep their values from one to the
    // next and can still be read after the sheet has closed.
    auto* page = dynamic_cast<CPolyPositionPage*>(CFormObjectAttrPage::SharedPage(kPagePolyPosition));
    // A vertex index kept from an earlier sheet that this polygon does not have.
    page->m_current = 7;
    QString shownX;
    EXPECT_TRUE(TypeAndOk({polygon}, 176, {{1073, "1.2345"}},
                          [&](CPropertiesDlg& sheet) { shownX = EditOf(sheet, 1073)->text(); }));
    // 500 units are 1.000 cm, the x of the first vertex. The index 7 was therefore replaced by 0
    // and not used to reach past the three vertices.
    EXPECT_EQ(shownX, "1.000");
    // The page keeps vertices in thousandths of the display unit: 1.2345 becomes 1234, where
    // rounding would give 1235.
    EXPECT_EQ(page->m_vertices[0].first, 1234);
    VertexBlock block(QueryObjectInterface<IPointList>(polygon, IID_IPointList).Get());
    // 1.234 cm times 500 is 617 units. The second vertex was not typed and stays at 1000.
    EXPECT_EQ(block[0].x, 617);
    EXPECT_EQ(block[1].x, 1000);
}

TEST_F(PositionPages, RectanglesOfDifferentWidthsShowNoWidthAndTakeATypedOne)
{
    CVlxObjectBase* narrow = document.MakeRect(kKindRect, {100, 100, 600, 400});
    CVlxObjectBase* wide = document.MakeRect(kKindRect, {1000, 200, 3000, 400});
    // The starting text differs from the empty one expected, so the check fails if the callback
    // was not reached.
    QString shownWidth = "unset";
    EXPECT_TRUE(
        TypeAndOk({narrow, wide}, 169, {}, [&](CPropertiesDlg& sheet) { shownWidth = EditOf(sheet, 1050)->text(); }));
    // Widths of 500 and 2000 units have no common value to show. Pressing OK on the empty edit
    // must not be taken as a width.
    EXPECT_EQ(shownWidth, "");
    EXPECT_EQ(RectOf(narrow), plat::Rect(100, 100, 600, 400));
    EXPECT_EQ(RectOf(wide), plat::Rect(1000, 200, 3000, 400));

    EXPECT_TRUE(TypeAndOk({narrow, wide}, 169, {{1050, "3"}}));
    // 3 cm are 1500 units, added to each object's own left edge: 100 + 1500 = 1600 and 1000 + 1500
    // = 2500.
    EXPECT_EQ(RectOf(narrow), plat::Rect(100, 100, 1600, 400));
    EXPECT_EQ(RectOf(wide), plat::Rect(1000, 200, 2500, 400));
}

TEST_F(PositionPages, RectangleTextThatIsNoNumberOrOutOfRangeIsRefusedAndNothingMoves)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {100, 100, 600, 400});
    struct Case {
        int edit;
        QString text;
        std::string message;
    };
    // Text after the digits makes the entry no number, as "2x" shows. An empty size of a single
    // object gets the range message instead. 0.05 cm is 25 units, half of the 0.100 cm allowed.
    const Case cases[] = {
        {1049, "abc", "Please enter a number."},
        {1049, "2x", "Please enter a number."},
        {1052, "", "Please enter a number between 0.100cm and 64.000cm."},
        {1050, "0.05", "Please enter a number between 0.100cm and 64.000cm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_FALSE(TypeAndOk({rect}, 169, {{c.edit, c.text}}));
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(RectOf(rect), plat::Rect(100, 100, 600, 400));
    }
    // Moving and resizing in one apply: the right edge follows the new left edge.
    EXPECT_TRUE(TypeAndOk({rect}, 169, {{1049, "1"}, {1050, "2"}}));
    // The left edge goes to 1 cm, or 500 units, and the width of 2 cm adds 1000, giving 1500.
    // Measured from the old edge the right side would be at 1100.
    EXPECT_EQ(RectOf(rect), plat::Rect(500, 100, 1500, 400));
}

TEST_F(PositionPages, ACheckBoxEnlargedByItsKindRefreshesThePageWhileTheSheetStaysOpen)
{
    // The box is 120 units square; a check box is never narrower.
    CVlxObjectBase* box = document.MakeRect(kKindCheckBox, {100, 100, 600, 400});
    QString shownWidth;
    OnSheetShown([&](CPropertiesDlg& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i)->GetTemplateId() == 169) sheet.SetActivePage(i);
        // 0.1 cm is the least the page accepts, 50 units, so it passes the page's check and is
        // then widened by the object itself.
        EditOf(sheet, 1050)->setText("0.1");
        // Apply keeps the sheet open, so the edit can be read again afterwards to see the
        // corrected width.
        sheet.PressButton(plat::PSBTN_APPLYNOW);
        shownWidth = EditOf(sheet, 1050)->text();
        sheet.PressButton(plat::PSBTN_CANCEL);
        return plat::IDCANCEL;
    });
    VlxObjectList objects{box};
    ShowPropertySheet(objects);
    // Cancel comes after the apply and does not take it back. The 120 units are 120 / 500 = 0.24
    // cm, the text the page changed to.
    EXPECT_EQ(RectOf(box).right - RectOf(box).left, 120);
    EXPECT_EQ(shownWidth, "0.24");
}

TEST_F(PositionPages, PagesLeftAsShownKeepEveryCoordinateAndTypedValuesStillApply)
{
    // Positions the pages can only show rounded: an inch is 1270 units, three decimals of it
    // do not tell neighbouring units apart, and a vertex shown as 2.002 cm reads back as
    // 2.00199... (truncated, 2.001).
    const auto arrowOf = [](CVlxObjectBase* line) {
        std::array<LONG, 4> points{};
        QueryObjectInterface<ILineShape>(line, IID_ILineShape)->GetArrow(points.data());
        return points;
    };
    const auto verticesOf = [](CVlxObjectBase* shape) {
        // The lambda returns by value, so the points outlive the temporary block they are read
        // from.
        return VertexBlock(QueryObjectInterface<IPointList>(shape, IID_IPointList).Get()).Points();
    };
    const std::vector<plat::Point> vertices = {{1001, 1003}, {101, 203}, {1271, 707}};
    // New objects are made for each unit, so the typed values of the centimetre round do not reach
    // the inch round.
    for (const int16_t unit : {0, 1}) {
        SCOPED_TRACE(unit ? "inches" : "centimetres");
        document.unit = unit;
        CVlxObjectBase* rect = document.MakeRect(kKindRect, {101, 203, 1001, 707});
        CVlxObjectBase* line = document.Make(kKindLine);
        const LONG ends[4] = {101, 203, 1001, 707};
        QueryObjectInterface<ILineShape>(line, IID_ILineShape)->SetArrow(ends);
        CVlxObjectBase* polygon = document.Make(kKindPolygon);
        ReplaceVertices(QueryObjectInterface<IPointList>(polygon, IID_IPointList).Get(), vertices);

        // No edit is touched here. The comparisons are exact, so even a shift of one unit from
        // writing back a rounded text would fail.
        EXPECT_TRUE(TypeAndOk({rect}, 169, {}));
        EXPECT_EQ(RectOf(rect), plat::Rect(101, 203, 1001, 707));
        EXPECT_TRUE(TypeAndOk({line}, 166, {}));
        EXPECT_EQ(arrowOf(line), (std::array<LONG, 4>{101, 203, 1001, 707}));
        EXPECT_TRUE(TypeAndOk({polygon}, 176, {}));
        EXPECT_EQ(verticesOf(polygon), vertices);

        // What is typed is applied as before; the rest stays.
        EXPECT_TRUE(TypeAndOk({rect}, 169, {{1050, "1"}}));
        // In centimetres the left edge 101 shows as 0.202, and 1.202 times 500 is 601. In inches
        // it shows as 0.080, and 1.080 times 1270 is 1371.6, rounded to 1372. The true edge plus
        // the width would give 1371. The left edge itself stays at 101.
        const LONG right = unit ? 1372 : 601; // the left edge as shown plus the width
        EXPECT_EQ(RectOf(rect), plat::Rect(101, 203, right, 707));
        // Edit 1067 is the third coordinate. The other three must keep their exact units though
        // the page applies the line as a whole.
        EXPECT_TRUE(TypeAndOk({line}, 166, {{1067, "1"}}));
        EXPECT_EQ(arrowOf(line), (std::array<LONG, 4>{101, 203, unit ? 1270 : 500, 707}));
        EXPECT_TRUE(TypeAndOk({polygon}, 176, {{1074, "1"}}));
        std::vector<plat::Point> moved = vertices;
        // Edit 1074 is the y of the first vertex, and 1 in the display unit is 1270 or 500
        // document units. The x beside it keeps its 1001.
        moved[0].y = unit ? 1270 : 500;
        EXPECT_EQ(verticesOf(polygon), moved);
    }
}

TEST_F(PositionPages, AMovedObjectKeepsItsSizeInWholeUnits)
{
    document.unit = 1;
    CVlxObjectBase* narrow = document.MakeRect(kKindRect, {101, 203, 1001, 707});
    CVlxObjectBase* wide = document.MakeRect(kKindRect, {300, 203, 2000, 900});
    EXPECT_TRUE(TypeAndOk({narrow}, 169, {{1049, "1"}}));
    // 1 inch puts the left edge at 1270, and the old width of 900 units gives 2170.
    EXPECT_EQ(RectOf(narrow), plat::Rect(1270, 203, 2170, 707));
    // An empty width or height of several objects keeps each object's own.
    EXPECT_TRUE(TypeAndOk({narrow, wide}, 169, {{1049, "2"}}));
    // 2 inches are 2540 units. The widths of 900 and 1700 differ, so the page shows none, and the
    // right edges become 2540 + 900 = 3440 and 2540 + 1700 = 4240.
    EXPECT_EQ(RectOf(narrow), plat::Rect(2540, 203, 3440, 707));
    EXPECT_EQ(RectOf(wide), plat::Rect(2540, 203, 4240, 900));
}

TEST_F(PositionPages, ALockedObjectKeepsItsPlace)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {100, 100, 600, 400});
    rect->Core()->SetLocked(TRUE);
    // OK still closes the sheet and raises no refusal; the lock shows only in the rectangle, whose
    // left edge would otherwise have gone to 1500.
    EXPECT_TRUE(TypeAndOk({rect}, 169, {{1049, "3"}}));
    EXPECT_EQ(RectOf(rect), plat::Rect(100, 100, 600, 400));
}

} // namespace

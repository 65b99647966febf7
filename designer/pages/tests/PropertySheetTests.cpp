// The object property sheet: which pages it shows, its caption, its undo record, its apply
// passes and its closing notice.
#include "designer/model/PageAppliers.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageMessages.h"
#include "designer/pages/PropertySheetRun.h"
#include "objects/api/IExternalObject.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "objects/api/IRectStyle.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Collects the areas a widget paints.
class PaintRecorder : public QObject {
public:
    // Qt drops the filter when the recorder is destroyed, so the recorder may go before the
    // widget. The region is held by reference and must outlive the recorder.
    PaintRecorder(QWidget* widget, QRegion& painted) : m_painted(painted) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Regions add up over all paint events until the test resets the region. The event is
        // passed on, so the widget still paints itself.
        if (event->type() == QEvent::Paint) m_painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }

private:
    QRegion& m_painted;
};

class PropertySheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        vlxtest::TakeShownMessages();
        mainWindow.Create("main", 0, plat::Rect(0, 0, 100, 100), nullptr);
        plat::SetMainWindow(mainWindow.GetSafeHwnd());
        // This pointer outlives a test, while the shared pages go with the fixture. Left set, it
        // would make the next test's sheet look for a page of an earlier one.
        LastPropertyPage() = nullptr;
    }
    void TearDown() override
    {
        // Unregistered before the window goes, so that nobody is handed the handle of a destroyed
        // window.
        plat::SetMainWindow(nullptr);
        mainWindow.DestroyWindow();
        // An empty observer replaces one a test has set, which may hold references to that test's
        // locals.
        SetPageApplierObserver({});
    }

    // The list is taken by value so that a caller can write it in braces. The sheet can be reached
    // only while it runs, so the templates are read in the hook, which then answers IDCANCEL
    // without pressing a button. An empty result means that no sheet was shown.
    std::vector<UINT> ShownTemplates(VlxObjectList objects)
    {
        std::vector<UINT> templates;
        OnSheetShown([&](CPropertiesDlg& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplateId());
            return plat::IDCANCEL;
        });
        ShowPropertySheet(objects);
        return templates;
    }

    // Members are destroyed in reverse order: the window and the document go before the shared
    // pages, and the hook guard goes last.
    vlxtest::HookGuard hooks;
    SharedPagesFixture shared;
    SheetTestDocument document;
    RecordingWindow mainWindow;
};

TEST_F(PropertySheet, ShowsThePagesEveryObjectUsesWithTheCommonPageLast)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    CVlxObjectBase* ellipse = document.MakeRect(kKindEllipse, {10, 10, 200, 100});
    CVlxObjectBase* line = document.Make(kKindLine);
    struct Case {
        VlxObjectList objects;
        std::vector<UINT> templates;
    };
    // A rectangle alone has 172 and an ellipse alone 167; together they get 167, plus the position
    // page 169 that both use. A rectangle and a line share nothing but the common page 174. The
    // same line listed twice counts as two objects, which drops page 166.
    const Case cases[] = {
        {{rect}, {172, 169, 174}}, {{ellipse}, {167, 169, 174}}, {{rect, ellipse}, {167, 169, 174}},
        {{line}, {165, 166, 174}}, {{line, line}, {165, 174}},   {{rect, line}, {174}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownTemplates(c.objects), c.templates);
}

TEST_F(PropertySheet, CaptionNamesOneObjectAndItsKind)
{
    CVlxObjectBase* box = document.MakeRect(kKindRect, {10, 10, 200, 100});
    box->Core()->SetTitle("Box1");
    CVlxObjectBase* other = document.MakeRect(kKindRect, {10, 10, 200, 100});
    EXPECT_EQ(SheetCaption({box}), DesignerString(40078) + " \"Box1\" (" + DesignerString(40022) + ")");
    // With an empty kind name the comparison above would still hold, with nothing between the
    // brackets; this rules that out.
    EXPECT_FALSE(DesignerString(40022).empty());
    // Several objects get one fixed caption, without a title or a kind.
    EXPECT_EQ(SheetCaption({box, other}), DesignerString(40077));
    std::string shown;
    // The caption must also reach the sheet itself, so the title is read from the running sheet
    // and compared with what SheetCaption gives.
    OnSheetShown([&](CPropertiesDlg& sheet) {
        shown = sheet.GetTitle();
        return plat::IDCANCEL;
    });
    VlxObjectList one{box};
    ShowPropertySheet(one);
    EXPECT_EQ(shown, SheetCaption({box}));

    // An add-in object of a missing library that was never named shows its library's name,
    // or what it is, never empty quotes.
    CVlxObjectBase* nameless = document.Make(kKindExternalRect);
    ASSERT_NE(nameless, nullptr);
    // With neither a title nor a library name the fallback text stands in the quotes, and no kind
    // follows in brackets.
    EXPECT_EQ(SheetCaption({nameless}), DesignerString(40078) + " \"Add-In Object\"");
    const auto external = QueryObjectInterface<IExternalObject>(nameless, IID_IExternalObject);
    ASSERT_TRUE(external);
    // Once a library name is set it takes the place of the fallback text.
    external->SetLibraryName("Gizmos");
    EXPECT_EQ(SheetCaption({nameless}), DesignerString(40078) + " \"Gizmos\"");
}

TEST_F(PropertySheet, RecordsOneUndoStepAndAppliesOncePerPress)
{
    CVlxObjectBase* first = document.MakeRect(kKindRect, {10, 10, 200, 100});
    CVlxObjectBase* second = document.MakeRect(kKindRect, {300, 10, 400, 100});
    std::map<std::string, int> applied;
    // Counts calls by applier name. The observer is called for each object in each pass, so the
    // totals are passes times objects.
    SetPageApplierObserver([&](const char* name, CVlxPropertySheet*, CVlxObjectBase*) { ++applied[name]; });
    size_t undoWhenShown = 0;
    OnSheetShown([&](CPropertiesDlg& sheet) {
        // Read before any button is pressed, which shows that the undo record is made when the
        // sheet opens and not by the first apply.
        undoWhenShown = document.view.Of(FVM_ADDUNDO).size();
        sheet.SetActivePage(1); // the position page has a window too
        EditOf(sheet, 1051)->setText("1");
        // The position page is no longer the active one from here on, yet its edit is applied and
        // its applier runs in every pass, as the counts below show.
        sheet.SetActivePage(2);
        sheet.PressButton(plat::PSBTN_APPLYNOW);
        sheet.PressButton(plat::PSBTN_APPLYNOW);
        // The sheet's result follows what the press returns, so a refused OK would not be reported
        // as OK.
        return sheet.PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
    });
    VlxObjectList objects{first, second};
    ShowPropertySheet(objects);
    EXPECT_EQ(undoWhenShown, 1u);
    const auto undo = document.view.Of(FVM_ADDUNDO);
    // Still one record after three passes: opening the sheet adds it, applying adds none.
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].wParam, 0x10008u);
    EXPECT_EQ(undo[0].objects, objects);
    // The first pass, which moves the objects, makes the pending record an undo step; each
    // pass asks the view to recompute the selection's bounds once the pages are written.
    EXPECT_EQ(document.view.Of(FVM_COMMITUNDO).size(), 1u);
    EXPECT_EQ(document.view.Of(FVM_UPDATESELECTIONBOUNDS).size(), 3u);
    // Three presses, two objects: each applier runs once per object and press.
    EXPECT_EQ(applied["ApplyCommonAttrPage"], 6);
    EXPECT_EQ(applied["ApplyRectPositionPage"], 6);
    // The bars are refreshed once for the whole run of the sheet, not once for each of the three
    // passes.
    EXPECT_EQ(mainWindow.Of(MFM_UPDATEATTRBARS).size(), 1u);
}

TEST_F(PropertySheet, CommitsItsUndoStepWithThePassThatChangesWhatTheObjectsStore)
{
    // These edges are not round numbers of centimetres. At 500 units a centimetre 101 is 0.202;
    // shown as 0.20 and converted back it would become 100. So a page that wrote back an untouched
    // field could move the rectangle.
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {101, 203, 1001, 707});
    // Runs the sheet once: act works it, then OK makes the last pass. Clearing the messages first
    // makes the returned number of commits that of this run alone.
    const auto runSheet = [&](const std::function<void(CPropertiesDlg&)>& act) {
        document.view.messages.clear();
        OnSheetShown([&](CPropertiesDlg& sheet) {
            act(sheet);
            return sheet.PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
        });
        VlxObjectList objects{rect};
        ShowPropertySheet(objects);
        return document.view.Of(FVM_COMMITUNDO).size();
    };
    // Every page shown, nothing changed: no undo step.
    EXPECT_EQ(runSheet([](CPropertiesDlg& sheet) {
                  for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
              }),
              0u);
    // Showing every page and pressing OK leaves the exact units in place, not values rounded for
    // display.
    EXPECT_EQ(RectOf(rect), plat::Rect(101, 203, 1001, 707));
    // Apply with nothing changed keeps the record pending for a change made after it.
    EXPECT_EQ(runSheet([](CPropertiesDlg& sheet) {
                  sheet.SetActivePage(1);
                  sheet.PressButton(plat::PSBTN_APPLYNOW);
                  // Typed after the Apply, so only the pass made by OK finds a change, and that
                  // pass commits the one step.
                  EditOf(sheet, 1049)->setText("1");
              }),
              1u);
    // One centimetre is 500 units, so the left edge goes from 101 to 500. The width of 900 is
    // kept, which puts the right edge at 1400; top and bottom stay.
    EXPECT_EQ(RectOf(rect), plat::Rect(500, 203, 1400, 707));
}

TEST_F(PropertySheet, AnApplyRepaintsWhatEachObjectCovers)
{
    // Two rectangles apart; the pass changes neither extent.
    CVlxObjectBase* first = document.MakeRect(kKindRect, {10, 10, 200, 100});
    CVlxObjectBase* second = document.MakeRect(kKindRect, {300, 400, 400, 500});
    QWidget* frame = document.parent.GetWidget();
    QWidget* view = document.view.GetWidget();
    frame->show();
    QRegion painted;
    PaintRecorder recorder(view, painted);
    // Lets the paints caused by showing the frame happen now. The region is then emptied, so that
    // it holds only what the apply repaints.
    QCoreApplication::processEvents();
    painted = QRegion();
    OnSheetShown([&](CPropertiesDlg& sheet) {
        sheet.PressButton(plat::PSBTN_APPLYNOW);
        // Widget updates are painted when events are processed, so this has to run before the hook
        // closes the sheet.
        QCoreApplication::processEvents();
        return plat::IDCANCEL;
    });
    VlxObjectList objects{first, second};
    ShowPropertySheet(objects);
    QRegion expected;
    for (CVlxObjectBase* object : {first, second}) {
        plat::Rect r;
        object->GetInvalidateRect(&r);
        // Each object's area is widened by one pixel on every side: one less at left and top, two
        // more in width and height.
        expected += QRect(r.left - 1, r.top - 1, r.Width() + 2, r.Height() + 2);
    }
    // Paint events stay inside the widget, so the expected area is clipped to it. Equality also
    // proves that the gap between the two rectangles is not repainted.
    EXPECT_EQ(painted, expected & view->rect());
    frame->hide();
}

TEST_F(PropertySheet, AnApplyToManyObjectsRepaintsTheAreaAroundThemAll)
{
    // More objects than are repainted one by one, spread over the view.
    VlxObjectList objects;
    // Each rectangle lies 4 right of and 3 below the one before, so the last covers 400, 300 to
    // 420, 310. The area around them all is far larger than what they cover.
    for (LONG i = 0; i < 101; ++i)
        objects.push_back(document.MakeRect(kKindRect, {i * 4, i * 3, i * 4 + 20, i * 3 + 10}));
    QWidget* frame = document.parent.GetWidget();
    QWidget* view = document.view.GetWidget();
    frame->show();
    QRegion painted;
    PaintRecorder recorder(view, painted);
    QCoreApplication::processEvents();
    painted = QRegion();
    OnSheetShown([&](CPropertiesDlg& sheet) {
        sheet.PressButton(plat::PSBTN_APPLYNOW);
        QCoreApplication::processEvents();
        return plat::IDCANCEL;
    });
    ShowPropertySheet(objects);
    QRect around;
    for (CVlxObjectBase* object : objects) {
        plat::Rect r;
        object->GetInvalidateRect(&r);
        // QRect's union gives the smallest rectangle around both, unlike the QRegion sum of the
        // test above, which keeps gaps out.
        around |= QRect(r.left - 1, r.top - 1, r.Width() + 2, r.Height() + 2);
    }
    // Checked from both sides: the whole surrounding rectangle inside the view is painted, and
    // nothing more than two pixels beyond it.
    EXPECT_TRUE(painted.contains(around & view->rect()));
    EXPECT_TRUE((painted - QRegion(around.adjusted(-2, -2, 2, 2))).isEmpty());
    frame->hide();
}

TEST_F(PropertySheet, CancelChangesNothingButStillRefreshesTheBars)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    rect->Core()->SetTitle("Box1");
    OnSheetShown([&](CPropertiesDlg& sheet) {
        // The common page comes last, whatever pages precede it. It must be active before EditOf
        // can find its field.
        sheet.SetActivePage(sheet.GetPageCount() - 1);
        EditOf(sheet, 1053)->setText("Renamed");
        sheet.PressButton(plat::PSBTN_CANCEL);
        return plat::IDCANCEL;
    });
    VlxObjectList objects{rect};
    ShowPropertySheet(objects);
    EXPECT_STREQ(rect->Core()->GetTitle(), "Box1");
    // The same single notice as after OK: closing sends it, whether or not anything was applied.
    EXPECT_EQ(mainWindow.Of(MFM_UPDATEATTRBARS).size(), 1u);
}

TEST_F(PropertySheet, ATableCellFieldWhoseTableIsMissingRecordsNoUndo)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 200, 100});
    // No table with this id is made in the document, so the field's parent cannot be found.
    field->Core()->SetParentTableId(99);
    std::vector<UINT> templates = ShownTemplates({field});
    EXPECT_TRUE(document.view.Of(FVM_ADDUNDO).empty());
    // A field in a table cell is placed by its table.
    EXPECT_EQ(std::count(templates.begin(), templates.end(), 169u), 0);
}

TEST_F(PropertySheet, OpensOnThePageOfTheLastApply)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    VlxObjectList objects{rect};
    OnSheetShown([](CPropertiesDlg& sheet) {
        sheet.SetActivePage(1);
        return sheet.PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
    });
    ShowPropertySheet(objects);
    // SetUp cleared the pointer, so a page here can only come from the OK just pressed.
    ASSERT_NE(LastPropertyPage(), nullptr);
    EXPECT_EQ(LastPropertyPage()->GetTemplateId(), 169u);
    // Stays -1 if the second sheet is never shown, which no page index can match.
    int opened = -1;
    OnSheetShown([&](CPropertiesDlg& sheet) {
        // Read before anything selects a page, so this is the page the sheet opened on by itself.
        opened = sheet.GetActiveIndex();
        return plat::IDCANCEL;
    });
    ShowPropertySheet(objects);
    EXPECT_EQ(opened, 1);
}

} // namespace

namespace {

TEST(SheetPages, AnAddInEntryWithoutAddInObjectsStopsTheFilling)
{
    vlxtest::HookGuard hooks;
    // Not named again, yet needed: it creates the pages that the sheet uses and keeps them until
    // the test ends.
    SharedPagesFixture shared;
    SheetTestDocument document;
    VlxObjectList objects{document.MakeRect(kKindRect, {10, 10, 200, 100})};
    CPropertiesDlg sheet(std::string("Properties"));
    sheet.SetObjects(&objects);
    // The sheet is filled directly, without being run. The entries are taken from last to first,
    // so the add-in entry in the middle ends the filling before the common page is reached.
    InitSheetPages(objects, {{0, kPageCommon, {}}, {1, 5, {}}, {0, kPageRectPosition, {}}}, &sheet);
    // Walking backwards: the position page, then the add-in entry finds no add-in object.
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0)->GetTemplateId(), 169u);
}

} // namespace

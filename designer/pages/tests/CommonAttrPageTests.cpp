// The common attribute page: values of several objects, what OK writes, the object bar's
// notice and the repeat rule.
#include "designer/pages/CCommonAttrPage.h"
#include "designer/pages/PageMessages.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class CommonPage : public ::testing::Test {
protected:
    // The last used page is kept outside the fixture, so it is cleared to stop one test from
    // choosing the starting tab of the next.
    void SetUp() override { LastPropertyPage() = nullptr; }

    // Runs the sheet on the common page (its last tab), lets work change it, presses OK.
    void OnCommonPage(VlxObjectList objects, std::function<void(CPropertiesDlg&, QWidget*)> work)
    {
        // Set before ShowPropertySheet, which runs the sheet. The lambda may hold work by
        // reference because the sheet is finished before this function returns.
        OnSheetShown([&](CPropertiesDlg& sheet) {
            sheet.SetActivePage(sheet.GetPageCount() - 1);
            work(sheet, sheet.GetActivePage()->GetWidget());
            // A sheet that refuses OK is cancelled, so the run ends either way.
            return sheet.PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
        });
        ShowPropertySheet(objects);
    }
    template <class T>
    static T* Control(QWidget* page, int id)
    {
        // Controls carry their number as object name, so 1080 is looked up as "1080". A wrong
        // number or a wrong type T gives null.
        return page->findChild<T*>(QString::number(id));
    }
    // Counts the notices since the fixture was made, not those of the last run, so the expected
    // numbers add up over several runs.
    size_t ObjectBarNotices() const { return document.parent.Of(kObjectBarUpdateItem).size(); }

    vlxtest::HookGuard hooks;
    SharedPagesFixture shared;
    SheetTestDocument document;
};

// One printable and one unprintable object give the partly checked state, and OK in that state
// must write to neither. The title edit is disabled for two objects, so "One" stays too.
TEST_F(CommonPage, DifferingFlagsShowTheThirdStateAndOkKeepsEach)
{
    CVlxObjectBase* first = document.MakeRect(kKindRect, {10, 10, 200, 100});
    CVlxObjectBase* second = document.MakeRect(kKindRect, {300, 10, 400, 100});
    first->Core()->SetTitle("One");
    first->Core()->SetPrintable(TRUE);
    second->Core()->SetPrintable(FALSE);
    // Both variables start with the opposite of what is expected, so values that were not read
    // cannot pass.
    Qt::CheckState printable = Qt::Unchecked;
    bool titleEnabled = true;
    OnCommonPage({first, second}, [&](CPropertiesDlg&, QWidget* page) {
        printable = Control<QCheckBox>(page, 1080)->checkState();
        titleEnabled = Control<QLineEdit>(page, 1053)->isEnabled();
    });
    EXPECT_EQ(printable, Qt::PartiallyChecked);
    EXPECT_FALSE(titleEnabled);
    EXPECT_TRUE(first->Core()->GetPrintable());
    EXPECT_FALSE(second->Core()->GetPrintable());
    EXPECT_STREQ(first->Core()->GetTitle(), "One");
}

TEST_F(CommonPage, ANewNameIsWrittenAndTheObjectBarToldOncePerApply)
{
    // With one object the lock value is always determined, and a determined lock tells the
    // object bar whether or not the name changed.
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    rect->Core()->SetTitle("Box1");
    // OK with nothing changed still sends one notice. The second run, with a new name, brings the
    // total to 2 and not 3: name and lock together cause one notice.
    OnCommonPage({rect}, [](CPropertiesDlg&, QWidget*) {});
    EXPECT_STREQ(rect->Core()->GetTitle(), "Box1");
    EXPECT_EQ(ObjectBarNotices(), 1u);
    OnCommonPage({rect}, [](CPropertiesDlg&, QWidget* page) { Control<QLineEdit>(page, 1053)->setText("Box2"); });
    EXPECT_STREQ(rect->Core()->GetTitle(), "Box2");
    const auto notices = document.parent.Of(kObjectBarUpdateItem);
    ASSERT_EQ(notices.size(), 2u);
    // The notice names the object by its id in wParam and leaves lParam at 0.
    EXPECT_EQ(notices[1].wParam, static_cast<plat::WPARAM>(rect->Core()->GetId()));
    EXPECT_EQ(notices[1].lParam, 0);
}

// Locks that differ show the third state, and OK then sends no notice and keeps the second object
// locked. Once the box is cleared, the lock is determined and each of the two objects gets a
// notice, also if its own lock did not change.
TEST_F(CommonPage, ADeterminedLockAlwaysTellsTheObjectBarTheThirdStateNever)
{
    CVlxObjectBase* first = document.MakeRect(kKindRect, {10, 10, 200, 100});
    CVlxObjectBase* second = document.MakeRect(kKindRect, {300, 10, 400, 100});
    second->Core()->SetLocked(TRUE);
    OnCommonPage({first, second}, [](CPropertiesDlg&, QWidget*) {});
    EXPECT_EQ(ObjectBarNotices(), 0u);
    EXPECT_TRUE(second->Core()->GetLocked());
    OnCommonPage({first, second},
                 [](CPropertiesDlg&, QWidget* page) { Control<QCheckBox>(page, 1096)->setCheckState(Qt::Unchecked); });
    EXPECT_EQ(ObjectBarNotices(), 2u);
    EXPECT_FALSE(second->Core()->GetLocked());
}

// Item numbers are not rule numbers: rule 6 is shown as item 4, and item 6 is stored as rule 4.
TEST_F(CommonPage, RepeatRulesMapToTheirItemsOnlyWhenThePageRepeats)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    rect->Core()->SetRepeatRule(6);
    // An empty combo reports -1, so -2 tells a value that was not read from one that was.
    int shownItem = -2;
    bool enabled = true;
    OnCommonPage({rect}, [&](CPropertiesDlg&, QWidget* page) {
        enabled = Control<QComboBox>(page, 1212)->isEnabled();
        // A disabled combo can still be set from code. Had OK written item 6, the rule would now
        // be 4; that it is still 6 shows the choice was ignored.
        Control<QComboBox>(page, 1212)->setCurrentIndex(6);
    });
    EXPECT_FALSE(enabled);
    EXPECT_EQ(rect->Core()->GetRepeatRule(), 6);

    // The flag on the page record makes the page repeat, and the same combo is now enabled and
    // written.
    document.page.GetRecord()->repeatFlag = 1;
    rect->Core()->SetVisible(TRUE);
    OnCommonPage({rect}, [&](CPropertiesDlg&, QWidget* page) {
        shownItem = Control<QComboBox>(page, 1212)->currentIndex();
        enabled = Control<QComboBox>(page, 1212)->isEnabled();
        Control<QComboBox>(page, 1212)->setCurrentIndex(6);
    });
    EXPECT_EQ(shownItem, 4);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(rect->Core()->GetRepeatRule(), 4);
}

TEST_F(CommonPage, ShadowComboIsFilledAndItsWidthFollowsThePosition)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    rect->Core()->SetShadowStyle(0);
    int positions = 0, widths = 0;
    bool widthEnabled = true;
    OnCommonPage({rect}, [&](CPropertiesDlg&, QWidget* page) {
        positions = Control<QComboBox>(page, 1124)->count();
        widths = Control<QComboBox>(page, 1125)->count();
        // Read while the position is still the one for style 0, before the next line changes it;
        // without a shadow the width is disabled.
        widthEnabled = Control<QComboBox>(page, 1125)->isEnabled();
        Control<QComboBox>(page, 1124)->setCurrentIndex(2);
        Control<QComboBox>(page, 1125)->setCurrentIndex(5);
    });
    EXPECT_EQ(positions, 5);
    EXPECT_EQ(widths, 28);
    EXPECT_FALSE(widthEnabled);
    // Here the item numbers are stored as they are: position item 2 as style 2, width item 5 as
    // offset 5.
    EXPECT_EQ(rect->Core()->GetShadowStyle(), 2);
    EXPECT_EQ(rect->Core()->GetShadowOffset(), 5);
}

} // namespace

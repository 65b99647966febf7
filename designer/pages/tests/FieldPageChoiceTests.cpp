// The combo box and check box pages on real combo boxes, check boxes and tables.
#include "designer/model/tests/ModelTestShapes.h"
#include "designer/pages/CVlxCheckBoxPage.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/tests/FieldPageTestFixture.h"
#include "objects/api/ComboBlock.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IComboObject.h"
#include "objects/api/ITableObject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the combo box page and the check box page on objects in a test document and checks what
// ends up in those objects. A test makes an object and hands RunFieldPage a function that works
// the page's widgets by control id. What the widgets show is copied into locals during the run and
// checked afterwards, together with whether the page was shown or accepted and which messages came
// up. The object is then read back through its interface. Each fixture names its page by template
// number, and the last test asks the page class for its on-values without a run.
class ComboBoxPageTest : public ::testing::Test {
protected:
    static constexpr UINT kTemplate = 178;
    // Returns the list behind the pointer the object hands out, so a test can fill it by
    // assignment and read it again after the run. The object must be a combo box, as the interface
    // is used unchecked.
    static ComboItemList& ItemsOf(CVlxObjectBase* object)
    {
        ComboItemList* items = nullptr;
        QueryObjectInterface<IComboObject>(object, IID_IComboObject)->GetItemList(&items);
        return *items;
    }
    vlxtest::HookGuard hooks;
    FieldPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(ComboBoxPageTest, TheButtonsEditTheItemListInPlace)
{
    CVlxObjectBase* combo = document.MakeRect(kKindCombo, {10, 10, 900, 300});
    ItemsOf(combo) = {"red", "green", "blue"};
    struct Step {
        int button;
        int selectionAfter;
        QStringList itemsAfter;
    };
    std::vector<Step> seen;
    // The flags start as true and are expected to be false, so the test cannot pass unless the
    // page's function has run.
    bool addEnabledWhenEmpty = true, upEnabledOnFirst = true, downEnabledOnLast = true;
    const FieldPageRun run = RunFieldPage({combo}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        auto* list = FieldControl<QListWidget>(page, 1120);
        auto* edit = FieldControl<QLineEdit>(page, 1078);
        // Clicks a button and at once records the selected row and the items, so each step is
        // checked on its own although the checks come after the run.
        auto press = [&](int id) {
            FieldControl<QPushButton>(page, id)->click();
            QStringList items;
            for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
            seen.push_back({id, list->currentRow(), items});
        };
        // Nothing has been selected by the test yet, so this reads the button as the page opens,
        // on the first item.
        upEnabledOnFirst = FieldControl<QPushButton>(page, 1026)->isEnabled();
        press(1027); // the first item moves down
        list->setCurrentRow(2);
        downEnabledOnLast = FieldControl<QPushButton>(page, 1027)->isEnabled();
        press(1108); // deleting the last selects the one before
        edit->clear();
        addEnabledWhenEmpty = FieldControl<QPushButton>(page, 1107)->isEnabled();
        edit->setText("yellow");
        press(1107);
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_FALSE(upEnabledOnFirst);
    EXPECT_FALSE(downEnabledOnLast);
    EXPECT_FALSE(addEnabledWhenEmpty);
    ASSERT_EQ(seen.size(), 3u);
    // The selection follows the moved item: "red" goes from row 0 to row 1 and stays selected.
    EXPECT_EQ(seen[0].selectionAfter, 1);
    EXPECT_EQ(seen[0].itemsAfter, (QStringList{"green", "red", "blue"}));
    EXPECT_EQ(seen[1].selectionAfter, 1);
    EXPECT_EQ(seen[1].itemsAfter, (QStringList{"green", "red"}));
    // The added item goes to the end and becomes the selected row.
    EXPECT_EQ(seen[2].selectionAfter, 2);
    EXPECT_EQ(ItemsOf(combo), (ComboItemList{"green", "red", "yellow"}));
}

TEST_F(ComboBoxPageTest, AddEmptiesTheEntryBoxSoTheNextItemIsTypedAfresh)
{
    CVlxObjectBase* combo = document.MakeRect(kKindCombo, {10, 10, 900, 300});
    QString entryAfterAdd = "<not run>";
    const FieldPageRun run = RunFieldPage({combo}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        auto* edit = FieldControl<QLineEdit>(page, 1078);
        // The entry box may open with text in it, which the first typed item would be joined to.
        edit->clear();
        for (const char* item : {"Apple", "Banana"}) {
            // Keys add to what is in the box, so text left from the first round would make the
            // second item "AppleBanana".
            QTest::keyClicks(edit, item);
            FieldControl<QPushButton>(page, 1107)->click();
            if (entryAfterAdd == "<not run>") entryAfterAdd = edit->text();
        }
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(entryAfterAdd, "");
    const ComboItemList items = ItemsOf(combo);
    // Guards the index size - 2 below. Just the last two items are compared, so any the combo box
    // started with do not matter.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ((ComboItemList{items[items.size() - 2], items.back()}), (ComboItemList{"Apple", "Banana"}));
}

TEST_F(ComboBoxPageTest, OnlyOneSelectedComboBoxGetsThePage)
{
    CVlxObjectBase* first = document.MakeRect(kKindCombo, {10, 10, 900, 300});
    CVlxObjectBase* second = document.MakeRect(kKindCombo, {10, 400, 900, 700});
    EXPECT_FALSE(RunFieldPage({first, second}, kTemplate, [](QWidget*, CPropertiesDlg&) {}).shown);
}

class CheckBoxPageTest : public ::testing::Test {
protected:
    static constexpr UINT kTemplate = 189;
    // Returns a copy of the object's data as it is now, so a test calls it again after a run to
    // see the changes.
    static CheckBoxBlock BlockOf(CVlxObjectBase* object)
    {
        CheckBoxBlock block;
        QueryObjectInterface<ICheckBoxObject>(object, IID_ICheckBoxObject)->GetCheckBoxData(&block);
        return block;
    }
    // Reads the whole block first and writes it back, so just the on-value changes. Clearing the
    // field beforehand removes the rest of a longer old value, and copying one byte less than its
    // size keeps a terminating zero.
    static void SetOnValue(CVlxObjectBase* object, const char* value)
    {
        CheckBoxBlock block = BlockOf(object);
        std::memset(block.groupName, 0, sizeof(block.groupName));
        std::strncpy(block.groupName, value, sizeof(block.groupName) - 1);
        QueryObjectInterface<ICheckBoxObject>(object, IID_ICheckBoxObject)->SetCheckBoxData(&block);
    }
    vlxtest::HookGuard hooks;
    FieldPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(CheckBoxPageTest, EqualNumbersAndSizesOutOfRangeAreRefused)
{
    CVlxObjectBase* box = document.MakeRect(kKindCheckBox, {10, 10, 300, 300});
    struct Case {
        const char* first;
        const char* second;
        const char* size;
        std::string message;
    };
    // The first case has a valid size, so the equal numbers alone cause the refusal. The others
    // have distinct numbers and a size just below the range, missing, or just above it; an empty
    // size gets the range message too.
    const Case cases[] = {
        {"3", "3", "0.24", DesignerString(42001)},
        {"1", "0", "0.09", "Please enter a number between 0.100cm and 10.000cm."},
        {"1", "0", "", "Please enter a number between 0.100cm and 10.000cm."},
        {"1", "0", "10.002", "Please enter a number between 0.100cm and 10.000cm."},
    };
    for (const Case& c : cases) {
        const FieldPageRun run = RunFieldPage({box}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
            FieldControl<QLineEdit>(page, 1069)->setText(c.first);
            FieldControl<QLineEdit>(page, 1070)->setText(c.second);
            FieldControl<QLineEdit>(page, 1072)->setText(c.size);
        });
        EXPECT_FALSE(run.accepted) << c.size;
        // Must hold before the first message is read, and shows that a refusal gives one message,
        // not several.
        ASSERT_EQ(run.messages.size(), 1u) << c.size;
        EXPECT_EQ(run.messages[0].text, c.message);
    }
    // The same box is then accepted with valid values, so the refusals did not block it. The size
    // 0.5 is stored as 250, which is 500 units to the centimetre.
    const FieldPageRun run = RunFieldPage({box}, kTemplate, [](QWidget* page, CPropertiesDlg&) {
        FieldControl<QLineEdit>(page, 1069)->setText("5");
        FieldControl<QLineEdit>(page, 1072)->setText("0.5");
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(BlockOf(box).onValue, 5);
    EXPECT_EQ(BlockOf(box).boxSize, 250);
}

TEST_F(CheckBoxPageTest, TheMarkListNamesEachStyleTheBoxDraws)
{
    CVlxObjectBase* box = document.MakeRect(kKindCheckBox, {10, 10, 300, 300});
    QString cross, tick;
    const FieldPageRun run = RunFieldPage({box}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        auto* marks = FieldControl<QComboBox>(page, 1126);
        // The style constants serve as row numbers, so the order of the list has to match them.
        cross = marks->itemText(kCheckMarkCross);
        tick = marks->itemText(kCheckMarkTick);
        marks->setCurrentIndex(kCheckMarkTick);
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(cross, "Cross");
    EXPECT_EQ(tick, "Check Mark");
    EXPECT_EQ(BlockOf(box).markStyle, kCheckMarkTick);
}

TEST_F(CheckBoxPageTest, TheOnValueIsCutToItsFieldAndTheNoValueEntryClearsIt)
{
    CVlxObjectBase* box = document.MakeRect(kKindCheckBox, {10, 10, 300, 300});
    const std::string typed(40, 'v');
    int entriesAfter = 0;
    FieldPageRun run = RunFieldPage({box}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        FieldControl<QComboBox>(page, 1216)->setEditText(QString::fromStdString(typed));
    });
    ASSERT_TRUE(run.accepted);
    // Of the 40 characters typed, 31 are kept.
    EXPECT_EQ(std::string(BlockOf(box).groupName), typed.substr(0, 31));

    run = RunFieldPage({box}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        auto* values = FieldControl<QComboBox>(page, 1216);
        entriesAfter = values->count();
        // The first entry stands for no value, and choosing it must empty the value stored by the
        // first run.
        values->setCurrentIndex(0);
    });
    ASSERT_TRUE(run.accepted);
    // The box offers the no-value entry and the box's own value.
    EXPECT_EQ(entriesAfter, 2);
    EXPECT_STREQ(BlockOf(box).groupName, "");
}

TEST_F(CheckBoxPageTest, OnValuesComeFromThePageAndItsTableCellsOnceRegardlessOfCase)
{
    CVlxObjectBase* first = document.MakeRect(kKindCheckBox, {10, 10, 300, 300});
    CVlxObjectBase* second = document.MakeRect(kKindCheckBox, {10, 400, 300, 700});
    CVlxObjectBase* empty = document.MakeRect(kKindCheckBox, {10, 800, 300, 1100});
    SetOnValue(first, "Yes");
    // Differs from the first value in case alone, so it adds nothing and the spelling met first,
    // "Yes", is kept. The empty value below is left out as well.
    SetOnValue(second, "YES");
    SetOnValue(empty, "");
    CVlxTableObject* table = MakeModelTable(&document);
    ITableObject* cells = table->TableObject();
    CVlxObjectBase* cellBox = nullptr;
    // This box is put in the table's cell list, so "Paid" turns up in the result only if the
    // search goes into the table.
    ASSERT_TRUE(SUCCEEDED(document.CreateObjectWithId(&cellBox, kKindCheckBox)));
    // The table owns its cell objects.
    cells->GetCellObjectList()->push_back(cellBox);
    SetOnValue(cellBox, "Paid");
    EXPECT_EQ(CVlxCheckBoxPage::CollectOnValues(&document), (std::vector<std::string>{"Yes", "Paid"}));
}

} // namespace

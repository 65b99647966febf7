// A combo box whose "Only the listed items may be chosen" box is ticked, filled in through
// the designer's fill-in test as a user does: text that is not one of its items is refused
// wherever the field is left, the field keeps its value and the user stays in it; a listed
// item, typed or picked, is stored and saved. With the box unticked any text goes.
#include "database/api/IDBRecordSet.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/ComboBlock.h"
#include "objects/api/IComboObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace end_to_end_combo_list_only {

// The field's value in every record set of a database, in order.
std::vector<std::string> Values(IDBRecordSet* working)
{
    std::vector<std::string> values;
    for (LONG set = 0; working && set < working->GetRecordSetCount(); ++set) {
        std::string text;
        if (SUCCEEDED(working->SetCurrentRecordSet(set))) working->GetValueText(0, 0, &text);
        values.push_back(text);
    }
    return values;
}

class EndToEndComboListOnly : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        vlxtest::TakeShownMessages();
    }
    // The form's field, a combo box listing Apple, Pear and Plum with the box ticked or
    // not; below it an edit field to click into. The form is saved, then filled in.
    void StartWithCombo(bool listOnly, bool typing = true)
    {
        View()->CreateComboBoxObject(500, 500, 3500, 1000);
        View()->CreateEditObject(500, 2000, 3500, 2500);
        Settle();
        CVlxObjectBase* object = FirstOfKind(kKindCombo);
        ASSERT_TRUE(object);
        auto combo = QueryObjectInterface<IComboObject>(object, IID_IComboObject);
        ComboItemList* items = nullptr;
        combo->GetItemList(&items);
        ASSERT_TRUE(items);
        *items = {"Apple", "Pear", "Plum"};
        ComboBlock block;
        combo->GetComboData(&block);
        block.word0 = listOnly ? 1 : 0;
        combo->SetComboData(&block);
        DataBindingBlock binding = *static_cast<const DataBindingBlock*>(object->Core()->GetDataBinding());
        binding.fillIn = typing ? 1 : 0;
        object->Core()->SetDataBinding(&binding);
        m_path = vlxtest::MakeTempDir() + "/combo.vlx";
        ASSERT_TRUE(m_child->Document()->DoSave(m_path, true));
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
        ASSERT_NE(FillWindow(), nullptr);
    }
    // The combo's fill-in window: the focus sits in it (or in its editor).
    static QWidget* FillWindow()
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (QWidget* widget = plat::WidgetFromHandle(window); widget && widget->windowTitle() == "WndComboBox")
                return widget;
        return nullptr;
    }
    // Picks the list's row at index (0 Apple, 1 Pear, 2 Plum) with the keyboard.
    static void Pick(int index)
    {
        QWidget* window = FillWindow();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 8, window->height() / 2));
        Settle();
        QWidget* list = QApplication::activePopupWidget();
        ASSERT_NE(list, nullptr);
        for (int row = 0; row <= index; ++row) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        Settle();
    }
    std::vector<std::string> Saved() const
    {
        const auto reopened = std::make_unique<CVellumixDoc>();
        if (!reopened->OnOpenDocument(m_path)) return {"<not opened>"};
        return Values(reopened->WorkingDatabase());
    }
    // The texts of the messages shown since the last call.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const vlxtest::ShownMessage& message : vlxtest::TakeShownMessages()) texts.push_back(message.text);
        return texts;
    }

    void StoresListedItems(bool typing);

    std::string m_path;
};

// The ways a user leaves a field: each ends its editing before it goes on.
struct Leave {
    const char* name;
    std::function<void()> act;
};

TEST_F(EndToEndComboListOnly, TickedFieldRefusesTextNotListedWhereverItIsLeft)
{
    StartWithCombo(true);
    Type("Pear");
    // Where the edit field lies in the fill-in view, found by going there.
    QWidget* view = FillWindow()->parentWidget();
    Key(Qt::Key_Tab);
    ASSERT_NE(Focus(), nullptr);
    ASSERT_TRUE(view->isAncestorOf(Focus()));
    const QPoint editField = Focus()->mapTo(view, Focus()->rect().center());
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(FocusText(), "Pear");
    // A new record set comes last: the field opens again in it, with its empty value.
    const Leave leaves[] = {
        {"Tab", [] { Key(Qt::Key_Tab); }},
        {"click elsewhere",
         [editField] {
             QTest::mouseClick(FillWindow()->parentWidget(), Qt::LeftButton, Qt::NoModifier, editField);
             Settle();
         }},
        {"Ctrl+S", [] { Key(Qt::Key_S, Qt::ControlModifier); }},
        {"new record set", [] { Key(Qt::Key_M, Qt::ControlModifier); }},
    };
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.name);
        // The list matches case as it shows it.
        for (const char* typed : {"Banana", "pear"}) {
            SCOPED_TRACE(typed);
            ASSERT_NE(FillWindow(), nullptr);
            Key(Qt::Key_A, Qt::ControlModifier);
            Type(typed);
            leave.act();
            const std::vector<std::string> messages = Messages();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages.front().find(std::string("\"") + typed + "\""), std::string::npos) << messages.front();
            // Opened again, the field shows what it holds: its value, or a new record set's none.
            EXPECT_NE(FillWindow(), nullptr) << "the user is not kept in the field";
            EXPECT_EQ(FocusText(), std::string(leave.name) == "new record set" ? "" : "Pear");
        }
    }
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Pear", "", ""}));
    EXPECT_TRUE(Messages().empty());
}

// Each entry is typed over the field's text or picked from its list, then Tab leaves the
// field and the form is saved.
void EndToEndComboListOnly::StoresListedItems(bool typing)
{
    StartWithCombo(true, typing);
    struct Entry {
        const char* value;
        bool typed;
        std::function<void()> enter;
    };
    const Entry entries[] = {
        {"Plum", true, [] { Type("Plum"); }},
        {"Pear", false, [] { Pick(1); }},
        {"", true, [] { Key(Qt::Key_Backspace); }},
        {"Apple", false, [] { Pick(0); }},
    };
    for (const Entry& entry : entries) {
        if (entry.typed && !typing) continue;
        SCOPED_TRACE(entry.value);
        if (entry.typed) Key(Qt::Key_A, Qt::ControlModifier);
        entry.enter();
        Key(Qt::Key_Tab);
        // Saving takes the values filled in and leaves the keys where Tab took them, out of
        // the field; Form > Next Field opens it again.
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Saved(), std::vector<std::string>{entry.value});
        EXPECT_EQ(FillWindow(), nullptr);
        Main()->RouteCommand(ID_FORM_NEXT_FIELD);
        Settle();
        ASSERT_NE(FillWindow(), nullptr);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(EndToEndComboListOnly, TickedFieldStoresAndSavesListedItemsTypedOrPickedAndAnEmptyText)
{
    StoresListedItems(true);
}

TEST_F(EndToEndComboListOnly, FieldThatTakesNoTypingStoresAndSavesTheItemsPickedFromItsList)
{
    StoresListedItems(false);
}

TEST_F(EndToEndComboListOnly, UntickedFieldStoresAndSavesAnyText)
{
    StartWithCombo(false);
    Type("Banana");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusText(), "Banana");
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Saved(), std::vector<std::string>{"Banana"});
    // The field the keys were in has them again.
    EXPECT_NE(FillWindow(), nullptr);
    EXPECT_EQ(FocusText(), "Banana");
    EXPECT_TRUE(Messages().empty());
}

} // namespace end_to_end_combo_list_only

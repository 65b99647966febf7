// A combo box field in the fill-in test of the running designer, worked as on any desktop
// combo box: F4 and Alt+Down drop its list, and one click on its arrow drops it.
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/IComboObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QTest>

#include <string>

namespace end_to_end_combo_keys {

class EndToEndComboKeys : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    // The form's combo box, holding Apple, Pear and Plum.
    IComboObject* DrawCombo()
    {
        View()->CreateComboBoxObject(500, 500, 3500, 1000);
        Settle();
        CVlxObjectBase* object = FirstOfKind(kKindCombo);
        if (!object) return nullptr;
        IComboObject* combo = QueryObjectInterface<IComboObject>(object, IID_IComboObject).Get();
        ComboItemList* items = nullptr;
        combo->GetItemList(&items);
        *items = {"Apple", "Pear", "Plum"};
        return combo;
    }
    // The combo's fill-in window: the focus sits in it (or in its editor).
    static QWidget* FillWindow()
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (QWidget* widget = plat::WidgetFromHandle(window); widget && widget->windowTitle() == "WndComboBox")
                return widget;
        return nullptr;
    }
    static QWidget* DroppedList() { return QApplication::activePopupWidget(); }
    static void CloseList()
    {
        if (QWidget* list = DroppedList()) QTest::keyClick(list, Qt::Key_Escape);
        Settle();
    }
};

TEST_F(EndToEndComboKeys, F4AndAltDownDropTheList)
{
    ASSERT_NE(DrawCombo(), nullptr);
    Key(Qt::Key_F5);
    ASSERT_NE(FillWindow(), nullptr);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F4, Qt::NoModifier},
                                                              {Qt::Key_Down, Qt::AltModifier}};
    for (const auto& [key, modifiers] : keys) {
        Key(key, modifiers);
        EXPECT_NE(DroppedList(), nullptr) << QKeySequence(key | modifiers).toString().toStdString();
        CloseList();
        EXPECT_NE(FillWindow(), nullptr) << "the field stays open";
    }
}

TEST_F(EndToEndComboKeys, OneClickOnTheArrowOfAClosedFieldDropsItsList)
{
    ASSERT_NE(DrawCombo(), nullptr);
    View()->CreateEditObject(500, 1500, 3500, 2000);
    Settle();
    Key(Qt::Key_F5);
    QWidget* window = FillWindow();
    ASSERT_NE(window, nullptr);
    // Where the arrow shows while the field is open; Tab closes it for the next field.
    QWidget* view = window->parentWidget();
    const QPoint arrow = window->geometry().topRight() + QPoint(-8, window->height() / 2);
    Key(Qt::Key_Tab);
    ASSERT_EQ(FillWindow(), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, arrow);
    Settle();
    EXPECT_NE(FillWindow(), nullptr);
    EXPECT_NE(DroppedList(), nullptr) << "the click only opened the field";
    CloseList();
}

} // namespace end_to_end_combo_keys

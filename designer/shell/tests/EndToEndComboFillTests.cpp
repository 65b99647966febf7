// Filling in a combo box field in the running designer as a user does: the fill-in test,
// a value typed into the field or picked from its list, then Tab away from it.
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ComboBlock.h"
#include "objects/api/IComboObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <string>

namespace end_to_end_combo_fill {

class EndToEndComboFill : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    // The form's only field: a combo box whose list holds Apple, Pear and Plum, and which
    // takes any text.
    void DrawCombo()
    {
        View()->CreateComboBoxObject(500, 500, 3500, 1000);
        Settle();
        m_combo = FirstOfKind(kKindCombo);
        ASSERT_TRUE(m_combo);
        ComboItemList* items = nullptr;
        QueryObjectInterface<IComboObject>(m_combo, IID_IComboObject)->GetItemList(&items);
        ASSERT_TRUE(items);
        *items = {"Apple", "Pear", "Plum"};
        AllowAnyText(m_combo);
    }
    // Unticks "Only the listed items may be chosen".
    static void AllowAnyText(CVlxObjectBase* combo)
    {
        ComboBlock block;
        QueryObjectInterface<IComboObject>(combo, IID_IComboObject)->GetComboData(&block);
        block.word0 = 0;
        QueryObjectInterface<IComboObject>(combo, IID_IComboObject)->SetComboData(&block);
    }
    // Tab leaves the form's only field, drawn with its value where the fill window was; a
    // click on it opens it again with the value it stored.
    static void LeaveAndReturn(QWidget* window, const std::string& value)
    {
        QWidget* view = window->parentWidget();
        const QRect text = window->geometry().adjusted(2, 2, -18, -2);
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusText(), "<no field editor>");
        EXPECT_GT(DarkPixels(view->grab(text).toImage()), 0) << "the field is drawn empty";
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, text.center());
        Settle();
        EXPECT_EQ(FocusText(), value);
    }
    static int DarkPixels(const QImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96;
        return dark;
    }
    // The combo's fill-in window: the focus sits in it (or in its editor).
    static QWidget* FillWindow()
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (QWidget* widget = plat::WidgetFromHandle(window); widget && widget->windowTitle() == "WndComboBox")
                return widget;
        return nullptr;
    }

    CVlxObjectBase* m_combo = nullptr;
};

TEST_F(EndToEndComboFill, TypedValueIsKeptWhenTabLeavesTheField)
{
    DrawCombo();
    Key(Qt::Key_F5);
    ASSERT_NE(FillWindow(), nullptr);
    Type("typed");
    LeaveAndReturn(FillWindow(), "typed");
}

TEST_F(EndToEndComboFill, PickedListItemIsKeptWhenTabLeavesTheField)
{
    DrawCombo();
    Key(Qt::Key_F5);
    QWidget* window = FillWindow();
    ASSERT_NE(window, nullptr);
    // The drop button is the window's right 16 pixels.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 8, window->height() / 2));
    Settle();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
    EXPECT_EQ(FocusText(), "Pear");
    LeaveAndReturn(window, "Pear");
}

// A form whose combo box came without a column in the form's database: opening it in the
// designer gives the field its column, so what is filled in has somewhere to go.
TEST_F(EndToEndComboFill, FieldOfAFormWithoutItsColumnKeepsTheTypedValue)
{
    ASSERT_NE(s_app->OpenDocumentFile(vlxtest::TestDataPath("combo-without-column.vlx")), nullptr);
    Settle();
    m_child = Main()->ActiveChildFrame();
    ASSERT_NE(FirstOfKind(kKindCombo), nullptr);
    AllowAnyText(FirstOfKind(kKindCombo));
    Key(Qt::Key_F5);
    QWidget* window = FillWindow();
    ASSERT_NE(window, nullptr);
    Type("typed");
    LeaveAndReturn(window, "typed");
}

} // namespace end_to_end_combo_fill

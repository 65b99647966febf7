// The keyboard after a form is chosen from the Window menu, opened by its mnemonic as a user
// does: the keys go to the form turned to, so the arrow keys move its selection at once.
#include "designer/shell/tests/ProgramBarsFixture.h"
#include "designer/view/CSelection.h"

#include <QMenu>

namespace end_to_end_window_menu_keys {

// The frames get their rulers and their (hidden) object list bar, as the program's start
// registers them: the hidden bar's lists are the first widgets in a frame's focus chain.
class EndToEndWindowMenuKeys : public ProgramBarsFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    // A new form holding one selected rectangle.
    static CChildFrame* FormWithSelectedRect()
    {
        s_app->OnFileNew();
        Settle();
        CChildFrame* child = Main()->ActiveChildFrame();
        CVellumixView* view = child->View();
        view->CreateRectObject(1000, 1000, 3000, 2000);
        Settle();
        CVlxLayerBase* layer = nullptr;
        view->Component()->GetCurrentLayer(&layer, -1);
        view->Selection().AddAll({layer->GetObjectList()->begin(), layer->GetObjectList()->end()});
        return child;
    }
    static LONG TopOfSelection(CChildFrame* child)
    {
        CVlxLayerBase* layer = nullptr;
        child->View()->Component()->GetCurrentLayer(&layer, -1);
        LONG left = 0, top = 0, right = 0, bottom = 0;
        layer->GetObjectList()->front()->Core()->GetPosition(&left, &top, &right, &bottom);
        return top;
    }
    // Where the window system delivers a key: to an open menu, which holds the keyboard,
    // else to the focus.
    static QWidget* KeyTarget()
    {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : Focus();
    }
    // Alt+W opens the Window menu; the form's number chooses it from there. The menu opens
    // on the press, so the releases of W and Alt reach the menu.
    static void ChooseFromWindowMenu(int number)
    {
        QTest::keyPress(KeyTarget(), Qt::Key_W, Qt::AltModifier);
        Settle();
        QTest::keyRelease(KeyTarget(), Qt::Key_W, Qt::AltModifier);
        Settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "Alt+W opened no menu";
        const auto digit = static_cast<Qt::Key>(Qt::Key_0 + number);
        QTest::keyPress(menu, digit);
        Settle();
        QTest::keyRelease(KeyTarget(), digit);
        Settle();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
    }
};

TEST_F(EndToEndWindowMenuKeys, ArrowKeysMoveTheSelectionOfTheFormChosenFromTheWindowMenu)
{
    for (int i = 0; i < 4; ++i) FormWithSelectedRect();
    const QList<QMdiSubWindow*> listed = Main()->MdiArea()->subWindowList();
    // The forms as the menu numbers them, and the turns a user takes through them.
    for (const int number : {1, 5, 3}) {
        SCOPED_TRACE(number);
        auto* chosen = dynamic_cast<CChildFrame*>(listed.at(number - 1));
        ASSERT_NE(chosen, nullptr);
        ChooseFromWindowMenu(number);
        ASSERT_EQ(Main()->ActiveChildFrame(), chosen);
        if (chosen->View()->Selection().GetCount() == 0) continue; // the fixture's empty form
        const LONG before = TopOfSelection(chosen);
        for (int i = 0; i < 3; ++i) Key(Qt::Key_Down);
        EXPECT_GT(TopOfSelection(chosen), before) << "the arrow keys did not reach the form";
    }
}

} // namespace end_to_end_window_menu_keys

// The date field's calendar in the designer's fill-in test drops down as a combo box's list
// does: with one click on the arrow of the closed field, with F4 and with Alt+Down, in a
// field that takes typing and in one that does not.
#include "designer/shell/tests/EndToEndDateSupport.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

namespace end_to_end_date_drop_down {

using date_end_to_end::DateWindow;
using date_end_to_end::ShownCalendar;

class EndToEndDateDropDown : public date_end_to_end::DateFieldFixture, public testing::WithParamInterface<bool> {};

TEST_P(EndToEndDateDropDown, OneClickOnTheArrowF4AndAltDownDropTheCalendar)
{
    Open("yyyy-MM-dd", GetParam());
    QWidget* window = DateWindow();
    QWidget* view = window->parentWidget();
    const QPoint arrow = window->geometry().topRight() + QPoint(-8, window->height() / 2);
    Key(Qt::Key_Tab);
    ASSERT_EQ(DateWindow(), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, arrow);
    Settle();
    EXPECT_NE(ShownCalendar(), nullptr) << "the click only opened the field";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    ASSERT_EQ(ShownCalendar(), nullptr);
    ASSERT_NE(DateWindow(), nullptr);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F4, Qt::NoModifier},
                                                              {Qt::Key_Down, Qt::AltModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        Key(key, modifiers);
        EXPECT_NE(ShownCalendar(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        EXPECT_EQ(ShownCalendar(), nullptr);
        EXPECT_NE(DateWindow(), nullptr) << "the field stays open";
    }
}

INSTANTIATE_TEST_SUITE_P(TypingOrNot, EndToEndDateDropDown, testing::Bool());

} // namespace end_to_end_date_drop_down

// The date field's calendar in the designer's fill-in test: dropped down by its button, it
// closes again on Escape and on a click anywhere else, in every language, and the form
// takes keys and clicks again at once.
#include "designer/shell/tests/EndToEndDateSupport.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>

#include <cstdint>

namespace end_to_end_date_calendar {

constexpr unsigned kFillInTest = 32771;

struct Language {
    const char* name;
    uint32_t lcid;
};

std::ostream& operator<<(std::ostream& out, const Language& language) { return out << language.name; }

class EndToEndDateCalendar : public sweep::KindFixture, public testing::WithParamInterface<Language> {
protected:
    // A date field, then an edit field to Tab on to, in the fill-in test; the date's window
    // is open on the first field.
    void SetUp() override
    {
        KindFixture::SetUp();
        ASSERT_EQ(Draw(sweep::KindNamed("Date"), QPoint(60, 60)).size(), 1u);
        ASSERT_EQ(Draw(sweep::KindNamed("EditField"), QPoint(60, 160)).size(), 1u);
        Main()->RouteCommand(kFillInTest);
        Settle();
        Settle();
        ASSERT_NE(DateWindow(), nullptr);
    }

    static QWidget* DateWindow() { return date_end_to_end::DateWindow(); }
    static QCalendarWidget* ShownCalendar() { return date_end_to_end::ShownCalendar(); }
    // A click on the date window's drop button, as a user's mouse gives it.
    static void DropDown()
    {
        QWidget* window = DateWindow();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 8, window->height() / 2));
        Settle();
        ASSERT_NE(ShownCalendar(), nullptr);
    }
};

TEST_P(EndToEndDateCalendar, EscapeClosesTheCalendarAndTheFormTakesKeysAgain)
{
    const vlxtest::ScopedLocale language(GetParam().lcid);
    // The window opens again in the language.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    DropDown();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(ShownCalendar(), nullptr);
    ASSERT_NE(DateWindow(), nullptr);
    Key(Qt::Key_Tab);
    EXPECT_EQ(DateWindow(), nullptr) << "Tab went on to the edit field";
    Type("after");
    EXPECT_EQ(FocusText(), "after");
}

TEST_P(EndToEndDateCalendar, AClickElsewhereClosesTheCalendarAndReachesTheForm)
{
    const vlxtest::ScopedLocale language(GetParam().lcid);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_NE(DateWindow(), nullptr);
    QWidget* view = DateWindow()->parentWidget();
    DropDown();
    // Into the edit field below: the calendar goes, and a second click opens the field.
    const QPoint field(160, 185);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, field);
    Settle();
    EXPECT_EQ(ShownCalendar(), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, field);
    Settle();
    EXPECT_EQ(DateWindow(), nullptr);
    Type("after");
    EXPECT_EQ(FocusText(), "after");
}

INSTANTIATE_TEST_SUITE_P(Languages, EndToEndDateCalendar,
                         testing::Values(Language{"English", 1033}, Language{"German", 1031}, Language{"Arabic", 3073},
                                         Language{"Japanese", 1041}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

} // namespace end_to_end_date_calendar

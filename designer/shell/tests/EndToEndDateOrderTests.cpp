// A date field in the designer's fill-in test reads what is typed in the one order of its
// picture, whatever the user's language, and refuses a text that does not read in it with
// the order to use.
#include "designer/shell/tests/EndToEndDateSupport.h"
#include "platform/tests/TestSupport.h"

#include <QDate>

#include <string>

namespace end_to_end_date_order {

using EndToEndDateOrder = date_end_to_end::DateFieldFixture;

TEST_F(EndToEndDateOrder, AFrenchUserTypesInTheMonthFirstPictureOrIsToldItsOrder)
{
    const vlxtest::ScopedLocale french(1036);
    Open("M/d/yy", true);
    // Read in the picture's order, as the field then shows it.
    Type("04/03/2026");
    ASSERT_EQ(Stored(), "4/3/26");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    // A day first that the picture's order cannot read is refused, not read day first.
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("17/12/2026");
    EXPECT_EQ(Stored(), "4/3/26");
    const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    const std::string example = "12/17/" + std::to_string(QDate::currentDate().year());
    EXPECT_NE(shown.front().text.find("Type the date as month/day/year, for example " + example + "."),
              std::string::npos)
        << shown.front().text;
}

} // namespace end_to_end_date_order

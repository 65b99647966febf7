// Every new object gets a title no other object of the form has: Import Data links a form's
// columns to a source's by title, so two dates both titled "Date" took one source column.
#include "designer/shell/tests/EndToEndSweepKinds.h"

#include <map>
#include <string>

namespace end_to_end_default_titles {

class EndToEndDefaultTitles : public sweep::KindFixture {};

TEST_F(EndToEndDefaultTitles, TwoObjectsOfEveryKindGetTitlesOfTheirOwn)
{
    CountSheets();
    std::map<std::string, std::string> kindOfTitle;
    for (const sweep::Kind& kind : sweep::kKinds) {
        for (const QPoint origin : {QPoint(40, 40), QPoint(40, 260)}) {
            const std::vector<CVlxObjectBase*> made = Draw(kind, origin);
            ASSERT_EQ(made.size(), 1u) << kind;
            const std::string title = made.front()->Core()->GetTitle();
            EXPECT_FALSE(title.empty()) << kind;
            const auto [first, added] = kindOfTitle.emplace(title, kind.name);
            EXPECT_TRUE(added) << kind << " took the title \"" << title << "\" of a " << first->second;
        }
    }
}

} // namespace end_to_end_default_titles

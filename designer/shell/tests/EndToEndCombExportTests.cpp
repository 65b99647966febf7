// Exporting a form with a comb to HTML through File > Export: HTML has no form for a comb, so
// the page leaves it out and the one message that lists what was left out names it.
#include "designer/shell/tests/EndToEndSweepKinds.h"

#include <QFileInfo>

#include <string>

namespace end_to_end_comb_export {

constexpr int kPdfFilter = 1; // the typed name's extension chooses HTML

class EndToEndCombExport : public sweep::KindFixture {};

TEST_F(EndToEndCombExport, HtmlNamesTheCombsItLeavesOutBesideTheOtherAddIns)
{
    ASSERT_EQ(Draw(sweep::KindNamed("Comb"), QPoint(60, 60)).size(), 1u);
    ASSERT_EQ(Draw(sweep::KindNamed("Comb"), QPoint(60, 160)).size(), 1u);
    ASSERT_EQ(Draw(sweep::KindNamed("BarCode"), QPoint(60, 260)).size(), 1u);
    vlxtest::TakeShownMessages();
    const std::string html = vlxtest::MakeTempDir() + "/combs.html";
    ExportAs(html, kPdfFilter);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(html)));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(": 2 Comb objects, 1 Bar Code object."), std::string::npos) << shown[0].text;
}

} // namespace end_to_end_comb_export

// Fill-in areas show the highlight colour on screen, so that a user sees where to type: every
// field kind a new object is a fill-in field of paints it over its inside.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <string>

namespace sweep {
namespace {

using EndToEndFieldHighlight = KindFixture;

TEST_F(EndToEndFieldHighlight, ANewFieldPaintsTheHighlightOverItsInside)
{
    ASSERT_TRUE(Doc()->GetHighlightFillAreas());
    COLORREF highlight = 0;
    Doc()->GetHighlightColor(&highlight);
    const QColor expected(highlight & 0xFF, (highlight >> 8) & 0xFF, (highlight >> 16) & 0xFF);
    int column = 0;
    for (const char* name : {"EditField", "ComboBox", "ImageField"}) {
        SCOPED_TRACE(name);
        const auto kind =
            std::find_if(kKinds.begin(), kKinds.end(), [&](const Kind& k) { return std::string(k.name) == name; });
        ASSERT_NE(kind, kKinds.end());
        const auto made = Draw(*kind, QPoint(40 + 250 * column++, 60));
        ASSERT_EQ(made.size(), 1u);
        LONG left = 0, top = 0, right = 0, bottom = 0;
        made.front()->Core()->GetPosition(&left, &top, &right, &bottom);
        Doc()->DocToClient(&left, &top);
        Doc()->DocToClient(&right, &bottom);
        // A point inside the margins a text field keeps, away from the frame.
        const QPoint inside(static_cast<int>(left) + 6, static_cast<int>(bottom) - 6);
        const QImage shown = View()->GetWidget()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(inside).name(), expected.name()) << "at " << inside.x() << "," << inside.y();
    }
}

} // namespace
} // namespace sweep

// The rotated-text page in a real sheet: limits in the document's unit, empty edits, the
// angle dial, and a look at the page as a user sees it.
#include "addins/oddments/tests/OddmentsTestSupport.h"
#include "addins/oddments/tests/SheetTestSupport.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CReelTextPropPageA.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/PropertySheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

#include <functional>

namespace {

// Drives the rotated text's property page through its real controls and checks the page's members,
// the messages shown and the dial. SetUp fills the members and adds the page to a sheet; a test
// may still change them before Run opens the sheet and runs its script inside. The page belongs to
// the application and is shared by the tests, so SetUp sets its values afresh and TearDown takes
// it out before the sheet is destroyed.
class ReelTextPageInSheet : public ::testing::Test {
protected:
    CReelTextPropPageA& page = *static_cast<CReelTextPropPageA*>(CAddInApp::Instance().Page(AddInKind::ReelText));
    plat::CPropertySheet sheet;

    void SetUp() override
    {
        // Throws away messages left by earlier tests, since the tests here count the messages they
        // cause.
        vlxtest::TakeShownMessages();
        page.m_angle = 30;
        page.m_angleKnown = TRUE;
        page.m_unit = 0;
        page.m_left = 1.0;
        page.m_top = 2.0;
        page.m_width = 4.0;
        page.m_height = 1.0;
        page.m_fitText = 0;
        sheet.AddPage(&page);
    }
    void TearDown() override { sheet.RemovePage(&page); }

    void Run(const std::function<void()>& script) { RunInOpenSheet(sheet, script); }
    template <class T>
    T* Control(int id)
    {
        return ControlById<T>(page.GetWidget(), id);
    }
    // setText replaces the whole text in one step, so the page sees "50.395" once and not a change
    // for each character. Qt sends textChanged for it but not textEdited.
    void Type(int id, const char* text) { Control<QLineEdit>(id)->setText(QString::fromUtf8(text)); }
};

TEST_F(ReelTextPageInSheet, PositionLimitsFollowTheUnitAndTheMessageShowsThem)
{
    page.m_unit = 1;
    Run([&] {
        EXPECT_EQ(Control<QLabel>(CReelTextPropPageA::kLeftUnit)->text(), "inch");
        // The limit itself is accepted without a message. One thousandth more, typed below, is
        // refused.
        Type(CReelTextPropPageA::kLeft, "50.394");
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
        EXPECT_EQ(page.m_left, 50.394);
        Type(CReelTextPropPageA::kLeft, "50.395");
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Please enter a number between -25.197inch and 50.394inch.");
    });
}

TEST_F(ReelTextPageInSheet, SizesAcceptUpTo64AndAnEmptyEditKeepsEachObjectsValue)
{
    Run([&] {
        EXPECT_EQ(Control<QLineEdit>(CReelTextPropPageA::kWidth)->text(), "4");
        Type(CReelTextPropPageA::kWidth, "64");
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
        Type(CReelTextPropPageA::kWidth, "64.001");
        EXPECT_EQ(vlxtest::TakeShownMessages().size(), 1u);
        // An empty edit is no error. It stores the "leave as it is" mark, which is -1 for a size
        // but -100 for a position, because -1 can be a real position.
        Type(CReelTextPropPageA::kWidth, "");
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
        EXPECT_EQ(page.m_width, -1.0);
        Type(CReelTextPropPageA::kLeft, "");
        EXPECT_EQ(page.m_left, -100.0);
    });
}

TEST_F(ReelTextPageInSheet, AnAngleBeyond360IsRefusedAndThePageStays)
{
    Run([&] {
        Type(CReelTextPropPageA::kAngleEdit, "361");
        // Returning false keeps the sheet on this page. Once the angle is corrected the same call
        // returns true.
        EXPECT_FALSE(page.OnKillActive());
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Please enter an integer between 0 and 360.");
        Type(CReelTextPropPageA::kAngleEdit, "360");
        EXPECT_TRUE(page.OnKillActive());
        // 360 is within the limits and is kept as 360, not turned into 0.
        EXPECT_EQ(page.m_angle, 360);
    });
}

TEST_F(ReelTextPageInSheet, TheSpinAndTheAngleEditFollowEachOtherAndTheDial)
{
    Run([&] {
        auto* spin = Control<QSpinBox>(CReelTextPropPageA::kSpin);
        auto* angle = Control<QLineEdit>(CReelTextPropPageA::kAngleEdit);
        // Inside the script a failed ASSERT leaves only the lambda, which is enough to keep the
        // null pointers from being used.
        ASSERT_TRUE(spin && angle);
        EXPECT_EQ(spin->value(), 30);
        // One step from 30 must reach both the edit and the dial. The typed 275 below tests the
        // opposite direction, from the edit to the spin box and the dial.
        spin->stepUp();
        EXPECT_EQ(angle->text(), "31");
        EXPECT_EQ(page.m_dial.m_dialAngle, 31);
        Type(CReelTextPropPageA::kAngleEdit, "275");
        EXPECT_EQ(spin->value(), 275);
        EXPECT_EQ(page.m_dial.m_dialAngle, 275);
        EXPECT_TRUE(page.OnKillActive());
        EXPECT_EQ(page.m_angle, 275);
    });
}

TEST_F(ReelTextPageInSheet, DifferingAnglesHideTheNeedleUntilTheDialIsUsed)
{
    // Set after SetUp but before Run, so the sheet opens as it would for a selection with
    // differing values. Fit Text 2 is the mixed state, shown as a partly checked box.
    page.m_angleKnown = FALSE;
    page.m_angle = 0;
    page.m_fitText = 2;
    Run([&] {
        auto* angle = Control<QLineEdit>(CReelTextPropPageA::kAngleEdit);
        EXPECT_FALSE(angle->isEnabled());
        // -1 means the dial has no angle to show, so no needle is drawn.
        EXPECT_EQ(page.m_dial.m_dialAngle, -1);
        EXPECT_EQ(Control<QCheckBox>(CReelTextPropPageA::kFitText)->checkState(), Qt::PartiallyChecked);
        QWidget* dial = page.m_dial.Widget();
        ASSERT_NE(dial, nullptr);
        EXPECT_EQ(dial->width(), dial->height());
        // Straight up from the dial's centre.
        const QPointF up(dial->width() / 2, 6);
        // The press is sent straight to the dial. Angles count counterclockwise from the right, so
        // a point above the centre means 90, and using the dial makes the angle known and enables
        // the edit.
        QMouseEvent press(QEvent::MouseButtonPress, up, dial->mapToGlobal(up), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(dial, &press);
        EXPECT_TRUE(page.m_angleKnown);
        EXPECT_EQ(page.m_angle, 90);
        EXPECT_TRUE(angle->isEnabled());
        EXPECT_EQ(angle->text(), "90");
    });
}

} // namespace

// The Tab walk of the fill-in test in the running designer: walking through the fields of a
// saved form without typing leaves it unmodified while typing marks it, and an add-in field
// (a comb) hands the walk on to the next field like any other.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "platform/tests/TestSupport.h"

#include <QWidget>

#include <string>

namespace end_to_end_fill_in_walk {

class EndToEndFillInWalk : public sweep::KindFixture {
protected:
    bool Modified() const { return m_child->Document()->IsModified(); }
    void Save()
    {
        ASSERT_TRUE(m_child->Document()->DoSave(vlxtest::MakeTempDir() + "/form.vlx", true));
        ASSERT_FALSE(Modified());
    }
    // Starts the fill-in test with the keyboard in the view, as F5 does for a user.
    void StartFillIn()
    {
        View()->GetWidget()->setFocus();
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
    }
    // The add-in kind of the sweep's table named so.
    static const sweep::Kind& KindNamed(const std::string& name)
    {
        for (const sweep::Kind& kind : sweep::kKinds)
            if (name == kind.name) return kind;
        return sweep::kKinds.front();
    }
};

TEST_F(EndToEndFillInWalk, TabbingThroughFieldsLeavesASavedFormUnmodifiedTypingMarksIt)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    View()->CreateEditObject(4000, 500, 7000, 1000);
    Settle();
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "with typing" : "without typing");
        Save();
        StartFillIn();
        if (typing) Type("x");
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Modified(), typing) << "in the fill-in test";
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeDesign);
        EXPECT_EQ(Modified(), typing) << "after the fill-in test";
    }
}

TEST_F(EndToEndFillInWalk, ABoxTickedWithSpaceMarksTheFormWhenTabLeavesIt)
{
    // A check box stores its tick at once, before Tab leaves it.
    View()->CreateCheckBoxObject(500, 500, 1000, 1000);
    View()->CreateEditObject(2000, 500, 5000, 1000);
    Settle();
    Save();
    StartFillIn();
    Key(Qt::Key_Space);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Modified());
}

TEST_F(EndToEndFillInWalk, TabLeavesACombForTheNextField)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    ASSERT_EQ(Draw(KindNamed("Comb"), QPoint(40, 120)).size(), 1u);
    View()->CreateEditObject(500, 6000, 3500, 6500);
    Settle();

    StartFillIn();
    Type("a");
    Key(Qt::Key_Tab);
    QWidget* comb = Focus();
    ASSERT_NE(comb, nullptr);
    EXPECT_EQ(FocusText(), "<no field editor>") << "Tab did not go from the first field to the comb";
    Type("7");
    Key(Qt::Key_Tab);
    EXPECT_NE(Focus(), comb) << "Tab stayed in the comb";
    EXPECT_EQ(FocusText(), "") << "Tab did not go from the comb to the last field";
    Type("b");
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusText(), "a") << "Tab did not come back to the first field";
}

} // namespace end_to_end_fill_in_walk

// Ctrl+F4 closes the active form window as File > Close does, in the designer and in the
// fill-in test, and asks first whether to save a form that was changed.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"

#include <string>
#include <vector>

namespace end_to_end_close_key {

class EndToEndCloseKey : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    static qsizetype Forms() { return Main()->MdiArea()->subWindowList().size(); }
    // Presses Ctrl+F4 with answer to any question; gives the questions asked.
    static std::vector<std::string> PressCtrlF4(int answer)
    {
        std::vector<std::string> asked;
        plat::SetMessageBoxHook([&asked, answer](const plat::MessageBoxRequest& request) {
            asked.push_back(request.text);
            return answer;
        });
        Key(Qt::Key_F4, Qt::ControlModifier);
        vlxtest::InstallDefaultAnswers();
        return asked;
    }
};

TEST_F(EndToEndCloseKey, CtrlF4ClosesTheActiveFormInDesignAndInFillIn)
{
    // The key is the designer's own, whatever keys the desktop gives a window's close.
    const auto closeKeyShown = [] {
        return Main()->Action(ID_FILE_CLOSE)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4));
    };
    for (const bool fillIn : {false, true}) {
        SCOPED_TRACE(fillIn ? "fill-in test" : "designing");
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        if (fillIn) {
            Main()->RouteCommand(ID_FORM_FILL_IN_TEST);
            Settle();
            ASSERT_NE(m_child->WorkMode(), kModeDesign);
        }
        EXPECT_TRUE(closeKeyShown());
        m_child->Document()->SetModifiedFlag(false);
        const qsizetype before = Forms();
        EXPECT_TRUE(PressCtrlF4(plat::IDNO).empty());
        EXPECT_EQ(Forms(), before - 1);
    }
}

TEST_F(EndToEndCloseKey, CtrlF4AsksToSaveAChangedFormAndCancelKeepsIt)
{
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    Settle();
    ASSERT_TRUE(m_child->Document()->IsModified());
    const qsizetype before = Forms();

    EXPECT_EQ(PressCtrlF4(plat::IDCANCEL).size(), 1u);
    EXPECT_EQ(Forms(), before);
    EXPECT_EQ(Main()->ActiveChildFrame(), m_child);

    EXPECT_EQ(PressCtrlF4(plat::IDNO).size(), 1u);
    EXPECT_EQ(Forms(), before - 1);
}

} // namespace end_to_end_close_key

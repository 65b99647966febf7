// The progress window and the Yes/No/All question of batch operations, and the free-space
// check before a large file is written.
#include "common/FreeDiskSpace.h"
#include "common/ProgressDlg.h"
#include "common/YesNoAllDlg.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Both numbers are also the object names under which the test finds the label (1002) and the bar
// (1007).
constexpr ProgressDlgTemplate kTestProgressIds{1002, 1007};
// After the title come the label 2015 and the ids of the four buttons; 2116 is the one that must
// be the default and have the focus.
constexpr YesNoAllTemplate kTestQuestionIds{"Vellumix", 2015, 2115, 2116, 2117, 2118};

} // namespace

TEST(ProgressDlg, ShowsTheTextAndStepsTheBarWithinItsRange)
{
    CProgressDlg progress(kTestProgressIds);
    ASSERT_TRUE(progress.Create(0, 3, 1));
    EXPECT_FALSE(progress.Create(0, 3, 1)); // already open
    QWidget* window = progress.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    progress.SetText("Shapes: circle");
    EXPECT_EQ(window->findChild<QLabel*>("1002")->text(), "Shapes: circle");
    auto* bar = window->findChild<QProgressBar*>("1007");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 3);
    // Five steps of 1 in a range of 0 to 3: the last two must not carry the position past 3.
    for (int i = 0; i < 5; ++i) progress.StepIt();
    EXPECT_EQ(progress.Position(), 3);
    progress.Close();
    EXPECT_EQ(progress.Window(), nullptr);
    // Closing makes the object usable again, with a new range: 10 plus one step of 5 gives 15.
    EXPECT_TRUE(progress.Create(10, 20, 5));
    progress.StepIt();
    EXPECT_EQ(progress.Position(), 15);
}

TEST(YesNoAllDlg, EndsWithThePressedButtonsIdAndOpensOnNo)
{
    CYesNoAllDlg question(kTestQuestionIds);
    question.m_text = "Replace it?";
    // Each answer gets a window of its own, because a click ends it. Cancel is a button too, found
    // by its id like the others.
    for (const int id : {2115, 2116, 2117, 2118, int(plat::IDCANCEL)}) {
        const auto window = question.CreateWindow(nullptr);
        EXPECT_EQ(window->windowTitle(), "Vellumix");
        EXPECT_EQ(window->findChild<QLabel*>("2015")->text(), "Replace it?");
        auto* no = window->findChild<QPushButton*>("2116");
        ASSERT_NE(no, nullptr);
        EXPECT_TRUE(no->isDefault());
        window->show();
        EXPECT_EQ(window->focusWidget(), no);
        window->findChild<QPushButton*>(QString::number(id))->click();
        EXPECT_EQ(window->result(), id);
    }
    // The hook answers DoModal in place of a user. It outlasts this test, so the default answers
    // have to be put back at the end.
    plat::SetModalHook(
        [](const plat::ModalRequest& request) { return request.kind == "CYesNoAllDlg" ? 2117 : int(plat::IDCANCEL); });
    EXPECT_EQ(question.DoModal(nullptr), 2117);
    vlxtest::InstallDefaultAnswers();
}

TEST(FreeDiskSpace, ReportsAFileThatDoesNotFit)
{
    const std::string folder = vlxtest::MakeTempDir();
    // Neither folder in the path exists yet, and the check must still find the free space without
    // showing a message.
    EXPECT_TRUE(CheckFreeDiskSpace((folder + "/not/yet/made.kvi").c_str(), 1));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    // 2^64 - 1 bytes fit on no disk, so the result does not depend on the machine.
    EXPECT_FALSE(CheckFreeDiskSpace((folder + "/big.kvi").c_str(), std::numeric_limits<uint64_t>::max()));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No enough disk space!");
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].style, plat::MB_ICONWARNING);
}

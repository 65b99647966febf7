// The cell count, cell border and background dialogs, driven through the dialog hook.
#include "designer/model/TableDialogs.h"
#include "designer/pages/CCellBorderDlg.h"
#include "designer/pages/CCellCountDlg.h"
#include "designer/pages/CImageSettingsDlg.h"
#include "designer/pages/TableCellDialogs.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "common/PickerButtons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works the dialog of kind when it runs; its answer is the dialog's result.
void OnCellDialog(const std::string& kind, std::function<void(CQorDialog&)> work)
{
    // The hook stays set after this function returns, so it holds its own copies of kind and work.
    // Any other dialog is answered with IDCANCEL and work is not run.
    plat::SetModalHook([kind, work](const plat::ModalRequest& request) -> int {
        if (request.kind != kind) return plat::IDCANCEL;
        // The cast is unchecked: it relies on the kind just compared, so kind must name a class
        // derived from CQorDialog.
        auto& dialog = *static_cast<CQorDialog*>(request.dialog);
        work(dialog);
        dialog.PressOk();
        // OK can be refused by the dialog's own checks. Then the result is not Accepted and the
        // caller gets IDCANCEL, which is how the tests below see a refusal.
        return dialog.Dialog()->result() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
}

class CellDialogTest : public ::testing::Test {
protected:
    // Drops messages left by earlier tests, because the tests here count the messages shown.
    void SetUp() override { vlxtest::TakeShownMessages(); }
    vlxtest::HookGuard hooks;
};

TEST_F(CellDialogTest, TheCellCountTakesTwoToAHundredIntoTheRequest)
{
    struct Case {
        const char* typed;
        int result;
        LONG count;
    };
    // 1 and 101 lie just outside the range, "x" is no number, and 100 is the upper limit itself.
    // The 2 expected after a refusal is the request's starting count, left as it was.
    const Case cases[] = {
        {"1", plat::IDCANCEL, 2}, {"101", plat::IDCANCEL, 2}, {"x", plat::IDCANCEL, 2}, {"100", plat::IDOK, 100}};
    for (const Case& c : cases) {
        OnCellDialog("CCellCountDlg", [&](CQorDialog& dialog) {
            dialog.Item<QLineEdit>(1023)->setText(c.typed);
            // The request starts with sideBySide TRUE, so clearing the box shows whether the
            // dialog wrote back: FALSE after OK, still TRUE after a refusal.
            dialog.Item<QCheckBox>(1025)->setChecked(false);
        });
        CellCountRequest request;
        EXPECT_EQ(RunCellCountRequest(request), c.result) << c.typed;
        EXPECT_EQ(request.count, c.count) << c.typed;
        EXPECT_EQ(request.sideBySide, c.result == plat::IDOK ? FALSE : TRUE) << c.typed;
        // Taken in every round, also the accepted one, so that no message is carried into the next
        // count.
        const auto shown = vlxtest::TakeShownMessages();
        if (c.result == plat::IDOK) continue;
        ASSERT_EQ(shown.size(), 1u) << c.typed;
        EXPECT_EQ(shown[0].text, "Please enter an integer between 2 and 100.");
    }
}

TEST_F(CellDialogTest, TheTablesRequestsRunTheDialogsWhenNoHookTakesThem)
{
    // With an empty modal hook the requests go on to the functions given to SetCellDialogs.
    plat::SetModalHook({});
    int runs = 0;
    // The comma expressions do their work from left to right and return the last value, IDOK. Each
    // function adds one to runs, so one call of each gives 2.
    SetCellDialogs([&](CellBorderRequest&) { return ++runs, plat::IDOK; },
                   [&](CellCountRequest& request) { return request.count = 7, ++runs, plat::IDOK; });
    CellCountRequest count;
    CellBorderRequest border;
    EXPECT_EQ(RunCellCountDialog(count), plat::IDOK);
    EXPECT_EQ(RunCellBorderDialog(border), plat::IDOK);
    EXPECT_EQ(count.count, 7);
    EXPECT_EQ(runs, 2);
    // The functions refer to the local runs and must be taken out before the test ends. With none
    // set, the count request comes back as IDCANCEL.
    SetCellDialogs({}, {});
    EXPECT_EQ(RunCellCountDialog(count), plat::IDCANCEL);
}

// Choosing one combo's value sets the other back to item 0. From style 0 and width 8, style 1
// turns the width to 0; width 5 then turns the style back to 0, and OK stores style 0 and width 5.
TEST_F(CellDialogTest, TheBorderStyleAndWidthExcludeEachOther)
{
    // -1 is neither of the expected values, so a step that was not reached shows up.
    int widthAfterDash = -1, styleAfterWidth = -1;
    OnCellDialog("CCellBorderDlg", [&](CQorDialog& dialog) {
        auto* style = dialog.Item<QComboBox>(1122);
        auto* width = dialog.Item<QComboBox>(1123);
        EXPECT_EQ(style->count(), 6);
        EXPECT_EQ(style->currentIndex(), 0);
        EXPECT_EQ(width->currentIndex(), 8);
        style->setCurrentIndex(1);
        widthAfterDash = width->currentIndex();
        width->setCurrentIndex(5);
        styleAfterWidth = style->currentIndex();
    });
    // The values are the style index, the colour and the width index. The colour is not touched in
    // the dialog and must come back unchanged.
    CellBorderRequest request{0, 0x00FF00, 8};
    ASSERT_EQ(RunCellBorderRequest(request), plat::IDOK);
    EXPECT_EQ(widthAfterDash, 0);
    EXPECT_EQ(styleAfterWidth, 0);
    EXPECT_EQ(request.styleIndex, 0);
    EXPECT_EQ(request.widthIndex, 5);
    EXPECT_EQ(request.colour, 0x00FF00u);
}

class BackgroundDialogTest : public CellDialogTest {
protected:
    // Runs the dialog on block, lets work change it and presses OK; whether OK closed it.
    bool Run(BackgroundBlock& block, std::function<void(CQorDialog&)> work, int applyTo = 0)
    {
        // The hook has to be in place before DoModal, which is where work gets to run.
        OnCellDialog("CImageSettingsDlg", std::move(work));
        CImageSettingsDlg dialog;
        dialog.LoadFrom(block, &document);
        dialog.m_applyTo = applyTo;
        // A refused dialog returns before StoreInto, so block and appliedTo keep their former
        // values.
        if (dialog.DoModal() != plat::IDOK) return false;
        dialog.StoreInto(block, &document);
        appliedTo = dialog.m_applyTo;
        return true;
    }
    SheetTestDocument document;
    // Stays -1 until a run has been accepted.
    int appliedTo = -1;
};

// The check box both sets the pair and reports it. A click puts brightness at 85 and contrast at
// 15 and checks it; contrast 16 unchecks it; the down arrow brings contrast back to 15 and checks
// it again. That gives false, true, false, true.
TEST_F(BackgroundDialogTest, TheStandardCheckFollowsBrightnessEightyFiveAndContrastFifteen)
{
    BackgroundBlock block;
    block.kind = BackgroundBlock::kPicture;
    std::vector<bool> checks;
    ASSERT_TRUE(Run(block, [&](CQorDialog& dialog) {
        auto* standard = dialog.Item<QCheckBox>(1171);
        checks.push_back(standard->isChecked());
        standard->click();
        checks.push_back(standard->isChecked());
        EXPECT_EQ(dialog.Item<QSlider>(1176)->value(), 85);
        EXPECT_EQ(dialog.Item<QLineEdit>(1168)->text(), "15");
        // Moving the contrast slider must also change the number in its edit, which is read back
        // two lines on.
        dialog.Item<QSlider>(1177)->setValue(16);
        checks.push_back(standard->isChecked());
        EXPECT_EQ(dialog.Item<QLineEdit>(1168)->text(), "16");
        // The spin's down arrow moves its slider too.
        dialog.Item<QWidget>(1170)->findChildren<QToolButton*>().at(1)->click();
        checks.push_back(standard->isChecked());
        EXPECT_EQ(dialog.Item<QSlider>(1177)->value(), 15);
    }));
    EXPECT_EQ(checks, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(block.brightness, 85);
    EXPECT_EQ(block.contrast, 15);
}

TEST_F(BackgroundDialogTest, TheColourChoiceIsTheRadioButtonAndTheColourButtonWithNoLabelRepeatingThem)
{
    BackgroundBlock block;
    // The texts are copied while the dialog is open and compared after it has closed.
    QStringList labels;
    EXPECT_TRUE(Run(block, [&](CQorDialog& dialog) {
        for (QLabel* label : dialog.Dialog()->findChildren<QLabel*>()) labels << label->text();
        EXPECT_EQ(dialog.Item<QRadioButton>(1161)->text(), "&Colour");
        QWidget* button = dialog.Item<QWidget>(1101);
        // The ASSERT leaves only this lambda, not the test; the hook still presses OK afterwards.
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        // Picking the other radio button disables the colour button, and going back enables it
        // again.
        dialog.Item<QRadioButton>(1162)->click();
        EXPECT_FALSE(button->isEnabled());
        dialog.Item<QRadioButton>(1161)->click();
        EXPECT_TRUE(button->isEnabled());
    }));
    for (const QString& text : labels) EXPECT_FALSE(text.contains("Colour")) << text.toStdString();
}

TEST_F(BackgroundDialogTest, OkTakesTheValuesBackAndRefusesWhatDoesNotFit)
{
    BackgroundBlock block;
    // A value the dialog is not asked to change; it must survive loading and storing exactly.
    block.insets[0] = 1000;
    struct Case {
        int edit;
        QString text;
        std::string message;
    };
    // One wrong value per case: just above the range, just below it, no number, and a path of 260
    // one-byte characters where 259 fit.
    const Case refused[] = {
        {1167, "101", "Please enter an integer between 0 and 100."},
        {1168, "-1", "Please enter an integer between 0 and 100."},
        {1172, "wide", "Please enter a number."},
        {1071, QString(260, QChar(u'p')), "The picture path is too long: a path may hold at most 259 bytes."}};
    for (const Case& c : refused) {
        // A refusal stores nothing, so every case starts from the same block. setText also works
        // on a disabled edit, so the long path is refused even though the block is not yet a
        // picture.
        EXPECT_FALSE(Run(block, [&](CQorDialog& dialog) { dialog.Item<QLineEdit>(c.edit)->setText(c.text); }));
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u) << c.edit;
        EXPECT_EQ(shown[0].text, c.message);
    }
    bool pathEnabledForColour = true;
    ASSERT_TRUE(Run(block, [&](CQorDialog& dialog) {
        // Read before the next line switches to a picture, because the path edit is disabled for a
        // colour.
        pathEnabledForColour = dialog.Item<QLineEdit>(1071)->isEnabled();
        static_cast<QAbstractButton*>(dialog.Item<QWidget>(1162))->click();
        dialog.Item<QLineEdit>(1071)->setText("paper.png");
        dialog.Item<QComboBox>(1164)->setCurrentIndex(3);
        dialog.Item<QLineEdit>(1173)->setText("1.5");
        dialog.Item<QComboBox>(1163)->setCurrentIndex(2);
    }));
    EXPECT_FALSE(pathEnabledForColour);
    EXPECT_EQ(block.kind, BackgroundBlock::kPicture);
    EXPECT_STREQ(block.picturePath, "paper.png");
    EXPECT_EQ(block.placement, 3);
    EXPECT_EQ(block.insets[0], 1000);
    // The 1.5 typed into edit 1173 is stored as 750, that is 500 units for each whole one.
    EXPECT_EQ(block.insets[2], 750);
    // Run starts the dialog with 0, so the 2 can only come from the combo.
    EXPECT_EQ(appliedTo, 2);
}

} // namespace

TEST_F(BackgroundDialogTest, TheColourButtonWithNoColourSaysSoInsteadOfRepeatingTheRadio)
{
    BackgroundBlock block;
    // The caption checked here belongs to a block without a colour, so that starting value is made
    // sure of first.
    ASSERT_EQ(block.colour, BackgroundBlock::kNoColour);
    std::string caption;
    QString radio;
    EXPECT_TRUE(Run(block, [&](CQorDialog& dialog) {
        // The mnemonic sign is removed, turning "&Colour" into "Colour". With it left in, the two
        // texts would differ even if the button repeated the radio button's word.
        radio = dialog.Item<QRadioButton>(1161)->text().remove('&');
        // Goes from the Qt widget through its handle to the window object that owns the caption.
        // The dynamic_cast gives null for another class, which the check below reports.
        auto* button = dynamic_cast<CFillColorButton*>(
            plat::Window::FromHandle(plat::HandleFromWidget(dialog.Item<QWidget>(1101))));
        ASSERT_NE(button, nullptr);
        caption = button->m_caption;
    }));
    EXPECT_EQ(caption, "No Colour");
    EXPECT_NE(QString::fromStdString(caption), radio);
}

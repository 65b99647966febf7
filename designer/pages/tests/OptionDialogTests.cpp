// The option, grid, character scale, document information and folder dialogs: values shown
// and taken back, the limits they refuse with their messages, and the folder browser.
#include "designer/pages/CDocumentInfoDlg.h"
#include "designer/pages/CFolderOptionsDlg.h"
#include "designer/pages/CGridDlg.h"
#include "designer/pages/COptionsDlg.h"
#include "designer/pages/CPathLabel.h"
#include "designer/pages/CTextPercentDlg.h"
#include "designer/pages/FolderBrowse.h"
#include "designer/pages/tests/DialogWork.h"
#include "document/api/testing/NullFileComponent.h"
#include "platform/tests/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using dlgtest::PressOkAndAnswer;
using dlgtest::WorkDialogs;

// Types text into edit id and presses OK: IDOK when the dialog took it, else the message.
struct OptionOutcome {
    // Stays false with an empty message until a dialog has run. An empty message after a run means
    // that none was shown.
    bool taken = false;
    std::string message;
};

class OptionDialogs : public ::testing::Test {
protected:
    // Takes away messages left by an earlier test, which TypeAndOk would otherwise report as the
    // answer of its first dialog.
    void SetUp() override { vlxtest::TakeShownMessages(); }

    // Runs dialog with text typed into edit id; whether OK closed it and what was shown.
    OptionOutcome TypeAndOk(CQorDialog& dialog, int id, const std::string& text)
    {
        // Asking the dialog for its own kind lets one helper serve all the dialog classes. The id
        // and text are captured by value because the handler runs later, inside DoModal.
        WorkDialogs({{dialog.ModalKind(), [id, text](CQorDialog& d) {
                          d.Item<QLineEdit>(id)->setText(QString::fromStdString(text));
                          return PressOkAndAnswer(d);
                      }}});
        OptionOutcome outcome;
        // The messages have to be collected after this call, since the handler that presses OK
        // runs within it. Collecting them also empties the list for the next case of a loop.
        outcome.taken = dialog.DoModal() == plat::IDOK;
        const auto shown = vlxtest::TakeShownMessages();
        // Just the first message is kept; further ones from the same run would go unnoticed.
        if (!shown.empty()) outcome.message = shown.front().text;
        return outcome;
    }

    vlxtest::HookGuard hooks;
};

TEST_F(OptionDialogs, TheSnapDistanceIsTakenWithinItsLimitsAndRefusedOutsideThem)
{
    // Unit 0 is centimetres and unit 1 inches, as the messages show. The accepted centimetre cases
    // sit exactly on both limits and the refused ones a thousandth outside them.
    const struct {
        int16_t unit;
        std::string typed;
        bool taken;
        std::string message;
    } cases[] = {
        {0, "0.020", true, ""},
        {0, "1.000", true, ""},
        {0, "0.019", false, "Please enter a number between 0.020cm and 1.000cm."},
        {0, "1.001", false, "Please enter a number between 0.020cm and 1.000cm."},
        {1, "0.5", false, "Please enter a number between 0.008inch and 0.394inch."},
    };
    for (const auto& c : cases) {
        COptionsDlg dialog;
        dialog.m_docUnit = c.unit;
        // The limits are 10 and 500 document units, with 500 units to the centimetre and 1270 to
        // the inch. That gives 0.02 and 1 in centimetres, and 0.00787 and 0.3937 in inches, which
        // the message rounds to 0.008 and 0.394. This is why 0.5 is refused in inches though it
        // would pass in centimetres.
        dialog.m_dMinSnap = 10.0 / (c.unit ? 1270 : 500);
        dialog.m_dMaxSnap = 500.0 / (c.unit ? 1270 : 500);
        dialog.m_dSnapDistance = 0.1;
        const OptionOutcome outcome = TypeAndOk(dialog, COptionsDlg::kSnapEdit, c.typed);
        EXPECT_EQ(outcome.taken, c.taken) << c.typed;
        EXPECT_EQ(outcome.message, c.message) << c.typed;
        if (c.taken) {
            // The member holds the distance in the display unit exactly as typed, not converted to
            // document units.
            EXPECT_DOUBLE_EQ(dialog.m_dSnapDistance, std::stod(c.typed));
        }
    }
}

TEST_F(OptionDialogs, OptionsShowTheUnitsAndTakeTheChecksUnitAndColour)
{
    std::vector<QString> units;
    QString unitName;
    WorkDialogs({{"COptionsDlg", [&](CQorDialog& d) {
                      auto* combo = d.Item<QComboBox>(COptionsDlg::kUnitCombo);
                      for (int i = 0; i < combo->count(); ++i) units.push_back(combo->itemText(i));
                      // The combo lists inches first, so document unit 1 is shown as row 0. Row
                      // numbers and unit codes run opposite ways here.
                      EXPECT_EQ(combo->currentIndex(), 0);
                      unitName = d.Item<QLabel>(COptionsDlg::kUnitName)->text();
                      EXPECT_TRUE(d.Item<QCheckBox>(COptionsDlg::kMeasureLineCheck)->isChecked());
                      // Both checks are turned to the opposite of the values expected below, so a
                      // value that was not taken back would show.
                      d.Item<QCheckBox>(COptionsDlg::kQuickEditCheck)->setChecked(true);
                      d.Item<QCheckBox>(COptionsDlg::kMeasureLineCheck)->setChecked(false);
                      // Picks Centimeters. The m_unitIndex of 1 expected after OK is this row,
                      // whereas the unit code for centimetres is 0.
                      combo->setCurrentIndex(1);
                      return PressOkAndAnswer(d);
                  }}});
    COptionsDlg dialog;
    dialog.m_docUnit = 1;
    dialog.m_measureLine = TRUE;
    // The snap distance is not typed in this test, so it has to lie within these limits or OK
    // would be refused for a reason the test is not about.
    dialog.m_dMinSnap = 0.01;
    dialog.m_dMaxSnap = 0.4;
    dialog.m_dSnapDistance = 0.1;
    // No control changes the colour, and the test expects it back unaltered after OK.
    dialog.m_crGuideColor = 0x123456;
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(units, (std::vector<QString>{"Inches", "Centimeters"}));
    EXPECT_EQ(unitName, "inch");
    EXPECT_TRUE(dialog.m_quickEdit);
    EXPECT_FALSE(dialog.m_measureLine);
    EXPECT_EQ(dialog.m_unitIndex, 1);
    EXPECT_EQ(dialog.m_crGuideColor, 0x123456u);
}

TEST_F(OptionDialogs, EachGridAxisIsBoundByThePageSizeOnThatAxis)
{
    // A landscape A4 page in centimetres: 29.7 wide, 21 high.
    const struct {
        // The same 25 passes across the page and fails down it, which would not happen if both
        // axes shared one limit.
        int edit;
        std::string typed;
        std::string message;
    } cases[] = {
        {CGridDlg::kSpacingXEdit, "25", ""},
        {CGridDlg::kSpacingYEdit, "25", "Please enter a number between 0.020cm and 21.000cm."},
        {CGridDlg::kSpacingXEdit, "30", "Please enter a number between 0.020cm and 29.700cm."},
    };
    for (const auto& c : cases) {
        CGridDlg dialog;
        // Both spacings start at 1, which is valid on either axis, so a refusal can come only from
        // the edit that is typed into.
        dialog.m_dMinX = dialog.m_dMinY = 0.02;
        dialog.m_dMaxX = 29.7;
        dialog.m_dMaxY = 21.0;
        dialog.m_dSpacingX = dialog.m_dSpacingY = 1;
        const OptionOutcome outcome = TypeAndOk(dialog, c.edit, c.typed);
        // An empty message in the table stands for a value that is accepted.
        EXPECT_EQ(outcome.taken, c.message.empty()) << c.typed;
        EXPECT_EQ(outcome.message, c.message) << c.typed;
    }
}

TEST_F(OptionDialogs, TheCharacterScaleStaysWithin33And300)
{
    // A taken value of 0 marks a refusal. It cannot be mistaken for a result because 0 lies
    // outside 33 to 300. The cases are the two limits and their neighbours just outside.
    const struct {
        std::string typed;
        UINT taken;
    } cases[] = {{"32", 0}, {"301", 0}, {"33", 33}, {"300", 300}};
    for (const auto& c : cases) {
        CTextPercentDlg dialog;
        const OptionOutcome outcome = TypeAndOk(dialog, CTextPercentDlg::kPercentEdit, c.typed);
        EXPECT_EQ(outcome.taken, c.taken != 0) << c.typed;
        EXPECT_EQ(outcome.message, c.taken ? "" : "Please enter an integer between 33 and 300.") << c.typed;
        // A refused number leaves the member at 100, the value a new dialog starts with, even
        // though the edit held something else.
        EXPECT_EQ(dialog.m_percent, c.taken ? c.taken : 100u) << c.typed;
    }
    QString stepped;
    WorkDialogs({{"CTextPercentDlg", [&](CQorDialog& d) {
                      auto* spin = d.Item<QSpinBox>(CTextPercentDlg::kPercentSpin);
                      EXPECT_EQ(spin->minimum(), 33);
                      EXPECT_EQ(spin->maximum(), 300);
                      // Five steps from 298 would reach 303. The spin box stops at its maximum of
                      // 300, and the edit beside it must already show that before OK is pressed.
                      spin->stepBy(5);
                      stepped = d.Item<QLineEdit>(CTextPercentDlg::kPercentEdit)->text();
                      return PressOkAndAnswer(d);
                  }}});
    CTextPercentDlg dialog;
    dialog.m_percent = 298;
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(stepped, "300");
    EXPECT_EQ(dialog.m_percent, 300u);
}

// A document keeping its five texts.
class InfoTestDocument : public NullFileComponent {
public:
    // The pointer leads into the stored string, so it holds until that text is set again or the
    // document goes away.
    const char* GetDocString1() override { return texts[0].c_str(); }
    const char* GetDocString2() override { return texts[1].c_str(); }
    const char* GetDocString3() override { return texts[2].c_str(); }
    const char* GetDocString4() override { return texts[3].c_str(); }
    const char* GetDocString5() override { return texts[4].c_str(); }
    // The comma makes the assignment happen first and S_OK the returned value. The text must not
    // be null, because it is assigned to a std::string.
    HRESULT SetDocString1(const char* text) override { return texts[0] = text, S_OK; }
    HRESULT SetDocString2(const char* text) override { return texts[1] = text, S_OK; }
    HRESULT SetDocString3(const char* text) override { return texts[2] = text, S_OK; }
    HRESULT SetDocString4(const char* text) override { return texts[3] = text, S_OK; }
    HRESULT SetDocString5(const char* text) override { return texts[4] = text, S_OK; }
    // Five different words, so that two texts swapped on the way to the edits or back would be
    // noticed.
    std::array<std::string, 5> texts{"one", "two", "three", "four", "five"};
};

TEST_F(OptionDialogs, DocumentTextsGoToTheirEditsInOrderAndBack)
{
    InfoTestDocument document;
    std::vector<std::string> shown;
    WorkDialogs({{"CDocumentInfoDlg", [&](CQorDialog& d) {
                      for (const int id : CDocumentInfoDlg::kTextEdits) {
                          auto* edit = d.Item<QLineEdit>(id);
                          shown.push_back(edit->text().toStdString());
                          // Upper case makes the text written back differ from the text loaded, so
                          // a store that did nothing would fail the last check.
                          edit->setText(edit->text().toUpper());
                      }
                      return PressOkAndAnswer(d);
                  }}});
    CDocumentInfoDlg dialog;
    // LoadFrom has to come before DoModal for the edits to open with the texts, and StoreTo after
    // it, once OK has taken the edits back into the dialog.
    dialog.LoadFrom(&document);
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    dialog.StoreTo(&document);
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", "four", "five"}));
    EXPECT_EQ(document.texts, (std::array<std::string, 5>{"ONE", "TWO", "THREE", "FOUR", "FIVE"}));
}

TEST_F(OptionDialogs, FoldersAreChosenFromTheirButtonOrLabelAndACancelledBrowseKeepsThem)
{
    std::vector<FolderBrowseRequest> asked;
    std::vector<QString> labels;
    // One hook answers both the folder dialog and the browser it opens from within. The kind has
    // to be tested first because the untyped dialog pointer leads to a request record in one case
    // and to a dialog in the other.
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind == "folder-browse") {
            auto* browse = static_cast<FolderBrowseRequest*>(request.dialog);
            // A copy is kept before the folder is changed below, so the list records where each
            // browse started and not where it ended.
            asked.push_back(*browse);
            // This is the folder the scrapbook starts with, so its browse is the one cancelled;
            // the other two come back with "/new" added.
            if (browse->folder == "/forms/scraps") return plat::IDCANCEL;
            browse->folder += "/new";
            return plat::IDOK;
        }
        auto& d = *static_cast<CQorDialog*>(request.dialog);
        d.Item<QPushButton>(CFolderOptionsDlg::kDocumentBrowse)->click();
        auto* label = d.Item<QWidget>(CFolderOptionsDlg::kTemplateLabel);
        const QPointF inside(2, 2);
        // A release of the left button inside the label is enough to start the browse; no press is
        // sent. sendEvent delivers it at once, so the nested browse is over when the call returns.
        QMouseEvent click(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &click);
        d.Item<QPushButton>(CFolderOptionsDlg::kScrapbookBrowse)->click();
        // The labels are read before OK is pressed, which shows that they follow each browse right
        // away.
        for (const int id :
             {CFolderOptionsDlg::kDocumentLabel, CFolderOptionsDlg::kTemplateLabel, CFolderOptionsDlg::kScrapbookLabel})
            labels.push_back(static_cast<CPathLabel*>(d.Item<QWidget>(id))->Path());
        return PressOkAndAnswer(d);
    });
    CFolderOptionsDlg dialog;
    dialog.m_documentFolder = "/forms/docs";
    dialog.m_templateFolder = "/forms/templates";
    dialog.m_scrapbookFolder = "/forms/scraps";
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    // An assertion and not an expectation, because the lines below index into the list. Three
    // requests also prove that the label started a browse as the two buttons did.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Choose a folder");
    EXPECT_EQ(asked[1].folder, "/forms/templates");
    EXPECT_EQ(dialog.m_documentFolder, "/forms/docs/new");
    EXPECT_EQ(dialog.m_templateFolder, "/forms/templates/new");
    EXPECT_EQ(dialog.m_scrapbookFolder, "/forms/scraps");
    EXPECT_EQ(labels, (std::vector<QString>{"/forms/docs/new", "/forms/templates/new", "/forms/scraps"}));
}

TEST(PathLabel, ALongPathLosesItsMiddle)
{
    CPathLabel label;
    // Two hundred letters cannot fit in 160 pixels, so the text has to be shortened, and the long
    // part lies between the two ends checked below.
    const QString path = "/home/user/" + QString(200, 'x') + "/Forms";
    label.SetPath(path);
    // The size is set after the path, so the shortening has to go by the width the label has when
    // ShownText is called.
    label.resize(160, 20);
    const QString shown = label.ShownText();
    EXPECT_TRUE(shown.startsWith("/home/user")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/Forms")) << shown.toStdString();
    // 0x2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
}

} // namespace

/*
 * Drives property sheets from inside their modal run: RunWith installs a modal hook, DoModal hands
 * the built sheet to it, and the test presses buttons and changes pages there. Logging pages write
 * the requests they get into one shared list, so the tests can compare the order of calls across
 * pages as well as the answers. Page windows live no longer than the run, so a page's live window
 * has to be examined inside the hook. The last test sends key presses and therefore shows and
 * activates the sheet first.
 */
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace plat;

namespace {

// A page that logs what the sheet asks of it and answers as told.
class LoggingPage : public CPropertyPage {
public:
    LoggingPage(UINT id, std::vector<std::string>& log) : CPropertyPage(id, "Page " + std::to_string(id)), m_log(log) {}
    // Tests change these answers while the sheet runs; the overrides read them anew at each call.
    BOOL m_acceptApply = TRUE;
    BOOL m_allowLeave = TRUE;
    LRESULT m_next = kWizardDefault;

    // The comma notes the call first and then yields the answer.
    BOOL OnInitDialog() override { return Note("init"), TRUE; }
    BOOL OnSetActive() override { return Note("active"), TRUE; }
    BOOL OnKillActive() override { return Note("leave"), m_allowLeave; }
    BOOL OnApply() override
    {
        Note("apply");
        // With m_acceptApply false the base class is not reached at all.
        return m_acceptApply && CPropertyPage::OnApply();
    }
    void OnCancel() override { Note("cancel"); }
    LRESULT OnWizardNext() override { return Note("next"), m_next; }
    void OnHelp() override { Note("help"); }

private:
    // An entry is the template id and a word, such as "170 init", so entries of several pages stay
    // apart in one list.
    void Note(const char* what) { m_log.push_back(std::to_string(GetTemplateId()) + " " + what); }
    // Held by reference: the list must be declared before the pages and outlive them.
    std::vector<std::string>& m_log;
};

// Runs sheet with a hook that acts on the built sheet, and returns DoModal's answer.
int RunWith(CPropertySheet& sheet, const std::function<int(CPropertySheet&)>& act)
{
    SetModalHook([&](const ModalRequest& request) {
        // The kind says what request.dialog points to; the cast below holds only for a property
        // sheet.
        EXPECT_EQ(request.kind, "property-sheet");
        return act(*static_cast<CPropertySheet*>(request.dialog));
    });
    return sheet.DoModal();
}

} // namespace

TEST(PropertySheet, OkAppliesEveryShownPageAndApplyFollowsChanges)
{
    vlxtest::HookGuard guard;
    std::vector<std::string> log;
    LoggingPage first(170, log), second(171, log), never(172, log);
    // Starting at index 1 puts page 171 on show, so 170 and 172 are the pages built only for
    // measuring.
    CPropertySheet sheet("Properties", nullptr, 1);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&never);

    const int answer = RunWith(sheet, [&](CPropertySheet& running) {
        EXPECT_EQ(running.GetActiveIndex(), 1); // the start page
        EXPECT_FALSE(running.IsApplyEnabled());
        second.SetModified();
        EXPECT_TRUE(running.IsApplyEnabled());
        // Page 170 was taken down after measuring, so going to it builds it again: the log gets
        // "171 leave", "170 init", "170 active".
        EXPECT_TRUE(running.SetActivePage(&first));
        // False is no refusal here: Apply asks the page on show to leave, applies 170 and 171, and
        // the sheet stays open.
        EXPECT_FALSE(running.PressButton(PSBTN_APPLYNOW));
        EXPECT_FALSE(running.IsApplyEnabled());
        // OK repeats the same three calls although nothing changed since Apply, which gives the
        // log its last three entries.
        EXPECT_TRUE(running.PressButton(PSBTN_OK));
        return IDOK;
    });
    EXPECT_EQ(answer, IDOK);
    // The pages not on show are built once, only to measure them, and taken down again; a page
    // never shown is never asked; the pages' windows are gone afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"170 init", "172 init", "171 init", "171 active", "171 leave", "170 init",
                                             "170 active", "170 leave", "170 apply", "171 apply", "170 leave",
                                             "170 apply", "171 apply"}));
    EXPECT_EQ(first.GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

TEST(PropertySheet, RefusalsKeepTheSheetOpen)
{
    vlxtest::HookGuard guard;
    std::vector<std::string> log;
    LoggingPage first(165, log), second(166, log);
    first.m_flags = PSP_HASHELP;
    CPropertySheet sheet("Line");
    sheet.m_flags = PSH_HASHELP;
    sheet.AddPage(&first);
    sheet.AddPage(&second);

    RunWith(sheet, [&](CPropertySheet& running) {
        first.m_allowLeave = FALSE;
        EXPECT_FALSE(running.SetActivePage(1));
        EXPECT_EQ(running.GetActiveIndex(), 0);
        // OK asks the page on show for leave before any page applies, so the same refusal that
        // blocked the tab change blocks OK.
        EXPECT_FALSE(running.PressButton(PSBTN_OK));
        first.m_allowLeave = TRUE;
        running.SetActivePage(1);
        // A page that refuses to apply is brought to the front.
        first.m_acceptApply = FALSE;
        // Page 166 is on show and agrees to leave; the refusal comes from 165, which is applied
        // although it is hidden.
        EXPECT_FALSE(running.PressButton(PSBTN_OK));
        EXPECT_EQ(running.GetActiveIndex(), 0);
        running.PressButton(PSBTN_HELP);
        EXPECT_TRUE(running.PressButton(PSBTN_CANCEL));
        return IDCANCEL;
    });
    // Cancel reaches the hidden page 166 too, as it was shown earlier in the run.
    EXPECT_EQ(log.back(), "166 cancel");
    // Help goes to the page on show, which is 165 since its refusal brought it back.
    EXPECT_NE(std::find(log.begin(), log.end(), "165 help"), log.end());
}

TEST(PropertySheet, WizardStepsByPageAndFinishesWhenAllowed)
{
    vlxtest::HookGuard guard;
    std::vector<std::string> log;
    LoggingPage a(180, log), b(183, log), c(184, log);
    CPropertySheet sheet("Auto-fill");
    sheet.SetWizardMode();
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);

    const int answer = RunWith(sheet, [&](CPropertySheet& running) {
        a.m_next = 184; // a template id jumps to that page
        running.PressButton(PSBTN_NEXT);
        EXPECT_EQ(running.GetActiveIndex(), 2);
        // Being on the last page does not offer Finish by itself; the buttons have to be set by
        // message first.
        EXPECT_FALSE(running.PressButton(PSBTN_FINISH)); // Finish not offered yet
        SendMessage(running.GetSafeHwnd(), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
        EXPECT_EQ(running.GetWizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_FINISH));
        EXPECT_TRUE(running.PressButton(PSBTN_FINISH));
        return ID_WIZFINISH;
    });
    EXPECT_EQ(answer, ID_WIZFINISH);
    EXPECT_EQ(b.GetSafeHwnd(), nullptr);
    // The tabbed sheet above builds hidden pages to measure them; this wizard must not build the
    // page it jumped over.
    EXPECT_EQ(std::count(log.begin(), log.end(), "183 init"), 0);
}

TEST(PropertySheet, PagesSendTheirMessagesToTheSheet)
{
    vlxtest::HookGuard guard;
    std::vector<std::string> log;
    LoggingPage page(174, log);
    CPropertySheet sheet("Common");
    sheet.AddPage(&page);
    RunWith(sheet, [&](CPropertySheet& running) {
        // The parent link is what lets a page find its sheet by handle; it exists only while both
        // windows do.
        EXPECT_EQ(GetParent(page.GetSafeHwnd()), running.GetSafeHwnd());
        return IDCANCEL;
    });
}

namespace {

// A page laid out as the designer's pages are: a grid whose labels name the control beside them.
class LabelledPage : public CPropertyPage {
public:
    explicit LabelledPage(UINT id) : CPropertyPage(id, "P" + std::to_string(id)) {}
    // Both stay null until OnInitDialog runs, which lets a test see whether the page was built.
    // The widgets belong to the page's window and go with it.
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;

    BOOL OnInitDialog() override
    {
        auto* grid = new QGridLayout(GetWidget());
        m_edit = new QLineEdit(GetWidget()); // created before its label, laid out after it
        // A mnemonic in a label needs a buddy to give the focus to. None is set here, so the sheet
        // has to pair them by their places in the grid.
        m_label = new QLabel("&Width:", GetWidget());
        grid->addWidget(m_label, 0, 0);
        grid->addWidget(m_edit, 0, 1);
        return TRUE;
    }
};

} // namespace

TEST(PropertySheet, ShowsItsWholeCaptionStepsWithCtrlTabAndLabelsLeadToTheirControls)
{
    vlxtest::HookGuard guard;
    LabelledPage first(175), second(176);
    const std::string caption = "Properties of \"A rather long object name, Rectangle11\" (Rectangle)";
    CPropertySheet sheet(caption);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    RunWith(sheet, [&](CPropertySheet& running) {
        QWidget* dialog = WidgetFromHandle(running.GetSafeHwnd());
        // Measuring in bold makes the sheet leave room for a title drawn in that weight.
        QFont bold = dialog->font();
        bold.setBold(true);
        EXPECT_GT(dialog->width(), QFontMetrics(bold).horizontalAdvance(QString::fromStdString(caption)));

        EXPECT_EQ(first.m_label->buddy(), first.m_edit);
        // Shortcuts reach only the active window, as the user's keys do.
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        first.m_edit->setFocus();
        // The key goes to the edit that has the focus, so the sheet must catch it before the edit
        // uses it.
        QTest::keyClick(first.m_edit, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(running.GetActiveIndex(), 1);
        // A failed EXPECT lets the test go on, so this leaves the hook before the null label is
        // used.
        if (!second.m_label) return ADD_FAILURE() << "Ctrl+Tab did not show the second page", IDCANCEL;
        EXPECT_EQ(second.m_label->buddy(), second.m_edit);
        QTest::keyClick(second.m_edit, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(running.GetActiveIndex(), 0); // round to the first again
        // Stepping back from index 0 goes round to the last page, index 1.
        QTest::keyClick(first.m_edit, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(running.GetActiveIndex(), 1);
        return IDCANCEL;
    });
}

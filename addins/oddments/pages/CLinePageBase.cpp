/*
 * Drives a line page from opening to apply: the controls are built, loaded and finished by the
 * derived page, then saved when the page is left. Both directions run through UpdateData, which
 * turns the failure thrown for a refused field into false. The free functions further down serve
 * DoDataExchange: they read, show and check single number fields and raise that failure.
 */
#include "addins/oddments/pages/CLinePageBase.h"

#include "common/DialogNumber.h"
#include "common/HelpPaths.h"
#include "common/RangeValidation.h"
#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QLineEdit>


namespace {

constexpr UINT kNumberPromptId = 0xF111;
constexpr UINT kNumberRangePromptId = 0xF113;
constexpr UINT kColourChangedNotice = 1000;

// The class library's prompts the pages use, in the server's own string table.
void RegisterLinePagePrompts()
{
    // Registered once, at the first call; it has to run before a prompt is loaded by its id.
    static const plat::ModuleStrings strings("Oddments",
                                             {{kNumberPromptId, "Please enter a number."},
                                              {kNumberRangePromptId, "Please enter a number between %1 and %2."}});
}

} // namespace

CLinePageBase::CLinePageBase(UINT templateId, std::string caption, unsigned helpTopic)
    : CPropertyPage(templateId, std::move(caption)), m_helpTopic(helpTopic)
{
    m_flags |= plat::PSP_HASHELP;
}

BOOL CLinePageBase::OnInitDialog()
{
    // The exchange looks controls up by id, so they must exist first. OnShowPage comes last and
    // may rely on the loaded values.
    BuildControls();
    UpdateData(false);
    OnShowPage();
    return TRUE;
}

// FALSE, for a refused field, keeps the page from being left.
BOOL CLinePageBase::OnKillActive() { return UpdateData(true) ? TRUE : FALSE; }

BOOL CLinePageBase::OnApply()
{
    // No exchange runs here: the receiver finds, through the page pointer in lParam, the values
    // last stored by UpdateData(true).
    if (plat::CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(kApplyPageMessage, 0, reinterpret_cast<plat::LPARAM>(this));
    return CPropertyPage::OnApply();
}

void CLinePageBase::OnHelp() { ShowHelp(); }

BOOL CLinePageBase::ShowHelp()
{
    char folder[kHelpPathBufferSize] = {};
    if (!GetDesignerHelpPath(folder)) return FALSE;
    return plat::ShowHelpTopic(folder, std::to_string(m_helpTopic)) ? TRUE : FALSE;
}

bool CLinePageBase::UpdateData(bool save)
{
    // A page without a window has nothing to exchange and counts as accepted.
    if (!GetSafeHwnd()) return true;
    plat::DataExchange dx(GetSafeHwnd(), save);
    try {
        DoDataExchange(&dx);
    } catch (const plat::DataExchangeFailure&) {
        return false;
    }
    return true;
}

plat::LRESULT CLinePageBase::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // The high word of wParam is the notice and the low word the control id. There is no return,
    // so the base class still gets the message.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == kColourChangedNotice &&
        IsPickerButton(plat::LOWORD(wParam)))
        SetModified(TRUE);
    if (message == plat::WM_COMMANDHELP) return ShowHelp();
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

const char* UnitLabel(int unit) { return unit == 1 ? "inch" : "cm"; }

std::string FormatPageNumber(double value) { return DialogNumberText(value).toStdString(); }

double LeadingNumber(const std::string& text) { return LeadingDialogNumber(text); }

std::optional<double> WholeNumber(const std::string& text) { return ReadDialogNumber(text); }

void ExchangePageDouble(plat::DataExchange* dx, QLineEdit* edit, double& value)
{
    if (!edit) return;
    dx->PrepareCtrl(plat::HandleFromWidget(edit));
    if (!dx->m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(FormatPageNumber(value)));
        return;
    }
    // The entire text must be a number: "2.5cm" is refused, though LeadingNumber would take 2.5
    // from it. On refusal value is unchanged.
    if (const auto number = WholeNumber(edit->text().toStdString())) {
        value = *number;
        return;
    }
    RegisterLinePagePrompts();
    std::string caption = QCoreApplication::applicationName().toStdString();
    if (caption.empty()) caption = "Vellumix";
    plat::MessageBox(dx->m_dialog, plat::LoadString(kNumberPromptId), caption, plat::MB_OK | plat::MB_ICONWARNING);
    dx->Fail();
}

void CheckPageRange(plat::DataExchange* dx, double value, double min, double max, int unit)
{
    // The limits themselves pass: with 0 to 5, both 0 and 5 are accepted.
    if (dx->m_bSaveAndValidate && (value < min || value > max)) FailPageRange(dx, min, max, unit);
}

void FailPageRange(plat::DataExchange* dx, double min, double max, int unit)
{
    RegisterLinePagePrompts();
    // Limits get three decimals and the unit, so 2.5 is formatted as "2.500inch" for unit 1 and
    // "2.500cm" otherwise.
    FailRangeValidation(dx, min, max, unit == 1 ? "%.3finch" : "%.3fcm", kNumberRangePromptId, dx->m_dialog);
    // Keeps the [[noreturn]] promise should the call above come back.
    dx->Fail();
}

/*
 * Moves values between page fields and their controls, and refuses input a page cannot take. The
 * exchange functions share one shape: a null control leaves the value as it is, Prepare names the
 * control to the exchange, and m_bSaveAndValidate picks the direction, true reading the control
 * and false filling it. A refusal shows its prompt first and then ends the exchange through the
 * Fail functions.
 */
#include "designer/pages/PageExchange.h"

#include "common/DialogNumber.h"
#include "common/RangeValidation.h"
#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>


namespace {

constexpr UINT kNotANumberPrompt = 0xF111;
constexpr UINT kIntegerRangePrompt = 0xF112;
constexpr UINT kNumberRangePrompt = 0xF113;

// The class library's prompts the pages use, in the program's own string table.
void RegisterPagePrompts()
{
    // Being a local static, the table is registered once, on the first refusal. Each refusal calls
    // this before it uses a prompt number, which would otherwise have no text here.
    static const plat::ModuleStrings strings("Vellumix",
                                             {{kNotANumberPrompt, "Please enter a number."},
                                              {kIntegerRangePrompt, "Please enter an integer between %1 and %2."},
                                              {kNumberRangePrompt, "Please enter a number between %1 and %2."}});
}

void Prepare(plat::DataExchange* dx, QWidget* control)
{
    if (control) dx->PrepareCtrl(plat::HandleFromWidget(control));
}

} // namespace

void ExchangeText(plat::DataExchange* dx, QLineEdit* edit, std::string& value)
{
    if (!edit) return;
    Prepare(dx, edit);
    if (dx->m_bSaveAndValidate) value = edit->text().toStdString();
    else edit->setText(QString::fromStdString(value));
}

void ExchangeCheck(plat::DataExchange* dx, QCheckBox* box, int& value)
{
    if (!box) return;
    Prepare(dx, box);
    if (dx->m_bSaveAndValidate) {
        const Qt::CheckState state = box->checkState();
        value = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
        return;
    }
    // Only a stored 2 turns the third state on here. Other nonzero values show as checked and read
    // back as 1, so a 5 comes back as 1.
    if (value == 2) box->setTristate(true);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value ? Qt::Checked : Qt::Unchecked);
}

void ExchangeComboIndex(plat::DataExchange* dx, QComboBox* combo, int& value)
{
    if (!combo) return;
    Prepare(dx, combo);
    if (dx->m_bSaveAndValidate) {
        value = combo->currentIndex();
        return;
    }
    // Showing a value is no choice of the user's: the combo's handlers stay quiet.
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(value);
}

bool ParseNumber(const std::string& text, double* value)
{
    const std::optional<double> number = ReadDialogNumber(text);
    // On failure the caller's value keeps what it held, so ExchangeDouble never stores a half-read
    // number.
    if (number) *value = *number;
    return number.has_value();
}

void FailNotANumber(plat::DataExchange* dx)
{
    RegisterPagePrompts();
    plat::MessageBox(plat::GetActiveWindow(), plat::LoadString(kNotANumberPrompt),
                     QCoreApplication::applicationName().toStdString(), plat::MB_OK | plat::MB_ICONWARNING);
    // Fail must come after the box, since control does not return from it.
    dx->Fail();
}

void ExchangeDouble(plat::DataExchange* dx, QLineEdit* edit, double& value)
{
    if (!edit) return;
    Prepare(dx, edit);
    if (!dx->m_bSaveAndValidate) {
        edit->setText(DialogNumberText(value));
        return;
    }
    if (!ParseNumber(edit->text().toStdString(), &value)) FailNotANumber(dx);
}

void ValidateLength(plat::DataExchange* dx, double value, double min, double max, int unit)
{
    // Both limits count as inside. A NaN fails both comparisons and is refused like a value out of
    // range. With unit 0 a lower limit of 0.5 is shown as "0.500cm".
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    RegisterPagePrompts();
    FailRangeValidation(dx, min, max, unit == 0 ? "%.3fcm" : "%.3finch", kNumberRangePrompt);
}

void FailIntegerRange(plat::DataExchange* dx, long min, long max)
{
    RegisterPagePrompts();
    FailRangeValidationInt(dx, min, max, "%ld", kIntegerRangePrompt);
    dx->Fail();
}

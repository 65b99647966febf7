#pragma once
// What the line kinds' pages share: their values exchanged with the controls through
// DoDataExchange when the page opens and when it is left or applied, the apply message to
// the sheet, the colour buttons' change notices, help by topic, and the range and number
// messages of a refused field.

#include "platform/ui/DataExchange.h"
#include "platform/ui/PropertyPage.h"

#include <optional>
#include <string>

class QLineEdit;

class CLinePageBase : public plat::CPropertyPage {
public:
    static constexpr UINT kApplyPageMessage = 0xFCA;

    CLinePageBase(UINT templateId, std::string caption, unsigned helpTopic);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnHelp() override;
    // Opens the page's help topic; FALSE when the help folder cannot be found.
    BOOL ShowHelp();

    // Runs the exchange; false when a field was refused (its message has been shown).
    bool UpdateData(bool save);

protected:
    // Builds the page's controls (once, before the first exchange).
    virtual void BuildControls() = 0;
    virtual void DoDataExchange(plat::DataExchange* dx) = 0;
    // After the first exchange: unit labels, lists and enabled states.
    virtual void OnShowPage() {}
    // A picker button's control id whose change notices mark the page modified.
    virtual bool IsPickerButton(int id) const = 0;

    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    unsigned m_helpTopic;
};

// The unit label text of a document unit (0 centimetres, 1 inches).
const char* UnitLabel(int unit);
// A double as the pages show it: "%.*g" at precision 15, whatever the locale.
std::string FormatPageNumber(double value);
// The leading number of text (0 when there is none).
double LeadingNumber(const std::string& text);
// The whole text as a number; nullopt when it is not one.
std::optional<double> WholeNumber(const std::string& text);

// While saving: the edit's text as a double, else the number message and the exchange
// fails. While loading: shows value.
void ExchangePageDouble(plat::DataExchange* dx, QLineEdit* edit, double& value);
// While saving: fails the exchange with the range message (limits in the unit's format)
// when value lies outside [min, max].
void CheckPageRange(plat::DataExchange* dx, double value, double min, double max, int unit);
// Fails the exchange with the range message, limits in the unit's format.
[[noreturn]] void FailPageRange(plat::DataExchange* dx, double min, double max, int unit);

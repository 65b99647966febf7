#pragma once
// The circle page: the two diameters of the selected circles. A negative diameter (a mixed
// selection) shows an empty field, and a field left empty saves 0, which keeps each
// circle's own radius.

#include "addins/oddments/pages/CLinePageBase.h"

class CCircleLinePropPage : public CLinePageBase {
public:
    enum : int { kDiameter1 = 1036, kDiameter2 = 1037, kUnit1 = 1055, kUnit2 = 1056 };
    static constexpr UINT kTemplateId = 5;
    static constexpr unsigned kHelpTopic = 7205;

    CCircleLinePropPage();

    double m_diameter1 = 0;
    double m_diameter2 = 0;
    double m_minimum = 0.0;
    double m_maximum = 64.0;
    int16_t m_unit = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    bool IsPickerButton(int) const override { return false; }
};

#pragma once
// The curve page: line style, colour and weight, curve type, the closing flag and the fill
// of a closed curve. -1 (the closing flag: 2) marks a value the selected curves differ in,
// which each curve then keeps.

#include "addins/oddments/pages/CLinePageBase.h"
#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"

class CArchLinePropPage : public CLinePageBase {
public:
    enum : int {
        kPatternColour = 1046,
        kFillColour = 1049,
        kPattern = 1044,
        kCurveType = 1048,
        kStyle = 1043,
        kWeight = 1045,
        kLineColour = 1042,
        kClosed = 1035,
    };
    static constexpr UINT kTemplateId = 6;
    static constexpr unsigned kHelpTopic = 7206;

    CArchLinePropPage();

    int32_t m_lineStyle = -1;
    int32_t m_weightIndex = -1;
    int32_t m_curveType = -1;
    int32_t m_closed = 0;
    int32_t m_lineColour = 0;
    int32_t m_patternColour = 0;
    int32_t m_fillColour = 0;
    int32_t m_pattern = 0;

    CColorButton m_patternColourButton;
    CFillColorButton m_fillColourButton;
    CPatternButton m_patternButton;
    CLineStyleCombo m_styleCombo;
    CLineWidthCombo m_weightCombo;
    CColorButton m_lineColourButton;

    // The fill buttons follow the closing box; the pattern colour needs a pattern too.
    void UpdateFillControls();

protected:
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    bool IsPickerButton(int id) const override
    {
        return id == kLineColour || id == kPatternColour || id == kFillColour || id == kPattern;
    }
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};

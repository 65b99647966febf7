#pragma once
// The annotation line page: line, head and corner rounding of the selected annotation
// lines. One page serves the process; markers (-1, round corners 2, a value not present)
// leave each line's own value.

#include "addins/oddments/pages/CHeadedLinePage.h"

class CAnnotationLinePage : public CHeadedLinePage {
public:
    enum : int {
        kStyle = 1043,
        kColour = 1042,
        kWeight = 1045,
        kType = 1048,
        kAngle = 1050,
        kLength = 1051,
        kLengthUnit = 1055,
        kRoundCorner = 1062,
        kSize = 1052,
        kSizeUnit = 1056,
    };
    static constexpr UINT kTemplateId = 4;
    static constexpr unsigned kHelpTopic = 7204;

    CAnnotationLinePage();

    int32_t m_roundCorners = 0;
    BOOL m_singleSelection = FALSE;
    double m_maxSize = 0;
    double m_minSize = 0;
    BOOL m_sizePresent = FALSE;
    double m_size = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    bool IsPickerButton(int id) const override { return id == kColour; }

private:
    // The size edit and its label follow the Round Corner box (any checked state).
    void ApplyRoundCornerRule();
};

#pragma once
// The annotation line page: line, head and corner rounding of the selected annotation
// lines. One page serves the process; markers (-1, round corners 2, a value not present)
// leave each line's own value.

#include "addins/oddments/pages/CArrowTypeCombo.h"
#include "addins/oddments/pages/CLinePageBase.h"
#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"

class CAnnotationLinePage : public CLinePageBase {
public:
    enum : int {
        kStyle = 1043, kColour = 1042, kWeight = 1045, kType = 1048, kAngle = 1050, kLength = 1051,
        kLengthUnit = 1055, kRoundCorner = 1062, kSize = 1052, kSizeUnit = 1056,
    };
    static constexpr UINT kTemplateId = 4;
    static constexpr unsigned kHelpTopic = 7204;

    CAnnotationLinePage();

    int32_t m_lineStyle = -1;
    int32_t m_weightIndex = -1;
    int32_t m_typeIndex = -1;
    int32_t m_roundCorners = 0;
    BOOL m_singleSelection = FALSE;
    int16_t m_unit = 0;
    double m_maxLength = 0;
    double m_minLength = 0;
    int32_t m_colour = -1;
    int32_t m_angle = -1;
    double m_length = 0;
    BOOL m_lengthPresent = FALSE;
    int32_t m_arrowType = -1;
    double m_maxSize = 0;
    double m_minSize = 0;
    BOOL m_sizePresent = FALSE;
    double m_size = 0;

    CLineStyleCombo m_styleCombo;
    CColorButton m_colourButton;
    CLineWidthCombo m_weightCombo;
    CArrowTypeCombo m_typeCombo;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    bool IsPickerButton(int id) const override { return id == kColour; }

private:
    // The size edit and its label follow the Round Corner box (any checked state).
    void ApplyRoundCornerRule();
};

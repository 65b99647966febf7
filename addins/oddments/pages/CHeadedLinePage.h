#pragma once
// What the pages of the lines with heads (arrow line, annotation line) share: the line's
// style, colour and weight and the head's type, angle and length, with their controls and
// the exchange of those values. Marker values (-1, length not present) mean the selection
// differs there and leave each line's own value.

#include "addins/oddments/pages/CArrowTypeCombo.h"
#include "addins/oddments/pages/CLinePageBase.h"
#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"

class QComboBox;

class CHeadedLinePage : public CLinePageBase {
public:
    using CLinePageBase::CLinePageBase;

    int32_t m_lineStyle = -1;
    int32_t m_weightIndex = -1;
    int32_t m_typeIndex = -1;
    int16_t m_unit = 0;
    double m_maxLength = 0;
    double m_minLength = 0;
    int32_t m_colour = -1;
    int32_t m_angle = -1;
    double m_length = 0;
    BOOL m_lengthPresent = FALSE;
    int32_t m_arrowType = -1;

    CLineStyleCombo m_styleCombo;
    CColorButton m_colourButton;
    CLineWidthCombo m_weightCombo;
    CArrowTypeCombo m_typeCombo;

protected:
    // The style, weight and type lists to or from their values.
    void ExchangeLineLists(bool save);
    // The colour, angle, length and type into their controls.
    void ShowHead(QComboBox* angle, QLineEdit* length);
    // The colour and angle from their controls, and the length: present when not empty;
    // with lengthRequired an empty or out-of-range length is refused, else only one out of
    // range.
    void TakeHead(plat::DataExchange* dx, QComboBox* angle, QLineEdit* length, bool lengthRequired);
    // The head type from its list (-1 for no choice).
    void TakeArrowType();
};

// A length or size edit: present when not empty; with required an empty or out-of-range
// value is refused, else only a value out of range.
void ExchangeLimitedLength(plat::DataExchange* dx, QLineEdit* edit, bool required, double min, double max, int unit,
                           double& value, BOOL& present);

// The angle list's ten-degree steps: item i is (i + 1) * 10 degrees.
int AngleItemOf(int32_t angle);
int32_t AngleOfItem(int item);
// Adds the angle list's items to combo when it is empty.
void FillAngleList(QComboBox* combo);

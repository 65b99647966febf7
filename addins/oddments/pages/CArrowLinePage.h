#pragma once
// The arrow line page: the end points, line, and heads of the selected arrow lines. One
// page serves the process; the library fills its values from the selection and each
// selected line takes them back when the sheet is applied. Marker values (-1, ends 0,
// length not present) mean the selection differs there and leave each line's own value.

#include "addins/oddments/pages/CArrowDirectionCombo.h"
#include "addins/oddments/pages/CHeadedLinePage.h"

class CArrowLinePage : public CHeadedLinePage {
public:
    enum : int {
        kStartX = 1038,
        kStartY = 1039,
        kStartXUnit = 1055,
        kStartYUnit = 1056,
        kEndX = 1040,
        kEndY = 1041,
        kEndXUnit = 1059,
        kEndYUnit = 1060,
        kStyle = 1043,
        kColour = 1042,
        kWeight = 1045,
        kDirection = 1047,
        kType = 1048,
        kAngle = 1050,
        kLength = 1051,
        kLengthUnit = 1061,
    };
    static constexpr UINT kTemplateId = 3;
    static constexpr unsigned kHelpTopic = 7203;

    CArrowLinePage();

    double m_startX = 0;
    double m_startY = 0;
    double m_endX = 0;
    double m_endY = 0;
    BOOL m_pointsEditable = FALSE;
    double m_maxX = 0;
    double m_minX = 0;
    double m_maxY = 0;
    double m_minY = 0;
    int32_t m_arrowEnds = 0;

    CArrowDirectionCombo m_directionCombo;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    bool IsPickerButton(int id) const override { return id == kColour; }
};

// Arrow ends and the direction list: ends 3 both points (item 0), 1 begin (1), 2 end (2).
int DirectionItemOf(int32_t ends);
int32_t EndsOfDirectionItem(int item);

#pragma once
// The rotated-text page: angle (typed, stepped or dragged on the dial), Fit Text, and the
// box's position and size in the document's display unit. One page serves the whole
// process; the library fills it from the selection and the objects read it back on apply.
// Values on which the selected objects differ: angleKnown FALSE, left/top -100.0 or less,
// width/height below 0, fitText 2; those are left alone on apply.

#include "addins/oddments/pages/CAngleDial.h"
#include "common/api/VlxLists.h"
#include "platform/ui/PropertyPage.h"

class QLineEdit;
namespace plat {
class DataExchange;
}

class CReelTextPropPageA : public plat::CPropertyPage {
public:
    enum : int {
        kSpin = 1000,
        kAngleEdit = 1001,
        kDial = 1014,
        kFitText = 12015,
        kLeft = 1053,
        kTop = 1054,
        kWidth = 1057,
        kHeight = 1058,
        kLeftUnit = 1055,
        kTopUnit = 1056,
        kWidthUnit = 1059,
        kHeightUnit = 1060,
    };
    static constexpr UINT kTemplateId = 2;
    static constexpr unsigned kHelpTopic = 7202;
    static constexpr double kDifferentPosition = -100.0;
    static constexpr double kDifferentSize = -1.0;

    CReelTextPropPageA();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnHelp() override;
    // Moves values between the controls and the members; a value out of range fails the
    // exchange with the range message (FALSE).
    BOOL UpdateData(BOOL saveAndValidate);

    // The dial moved to a new angle.
    void OnDialAngle(int angle);

    int m_angle = 0;
    BOOL m_angleKnown = TRUE;
    int m_fitText = 0;
    int16_t m_unit = 0;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    double m_posMin = -64.0;
    double m_posMax = 128.0;
    double m_sizeMin = 0.0;
    double m_sizeMax = 64.0;
    CAngleDial m_dial;

private:
    void BuildControls();
    void DoDataExchange(plat::DataExchange* dx);
    void ExchangeLength(plat::DataExchange* dx, int id, double& value, double differ, double min, double max);
    void SaveNow();
    bool m_loading = false;
};

// The page's fill step for a selection of rotated texts: the first object's values, with
// the marks of values the others differ in. E_FAIL for an object that is no rotated text or
// has no document.
HRESULT FillReelTextPage(plat::CPropertyPage& page, const VlxPtrList& selection);

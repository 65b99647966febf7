#pragma once
// The check box page (page set 16): the box's mark style and size, its two numbers, the
// value it stands for when checked, its shadow, outline and fill.

#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/LineControls.h"

#include <string>
#include <vector>

class CPropertiesDlg;
class CSpinButton;
struct IFileComponent;

class CVlxCheckBoxPage : public CFormObjectAttrPage {
public:
    CVlxCheckBoxPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    // The non-empty on values of the check boxes on the document's current page, those in
    // table cells included, each once regardless of case, in the order found.
    static std::vector<std::string> CollectOnValues(IFileComponent* document);

    int m_style = -1;
    // The box size in the display unit, and its limits.
    double m_size = 0;
    BOOL m_sizeGiven = FALSE;
    double m_sizeMin = 0;
    double m_sizeMax = 0;
    int m_firstNumber = 0;
    BOOL m_firstGiven = FALSE;
    int m_secondNumber = 0;
    BOOL m_secondGiven = FALSE;
    int m_shadowPosition = -1;
    int m_shadowWidth = -1;
    LineValues m_line;
    LONG m_patternColor = -1;
    LONG m_fillColor = -1;
    LONG m_patternKey = -1;
    std::string m_onValue;
    BOOL m_onValueGiven = FALSE;
    std::vector<std::string> m_onValues;
    int16_t m_unit = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void UpdateShadowWidth();
    void UpdatePatternColor();
    void FillOnValueBox();
    void ReadOnValueBox();

    CLineStyleCombo m_styleCombo;
    CLineWidthCombo m_widthCombo;
    CShadowPositionCombo m_shadowCombo;
    CLineWidthCombo m_shadowWidthCombo;
    CColorButton m_lineColorButton;
    CColorButton m_patternColorButton;
    CFillColorButton m_fillColorButton;
    CPatternButton m_patternButton;
    CSpinButton* m_firstSpin = nullptr;
    CSpinButton* m_secondSpin = nullptr;
};

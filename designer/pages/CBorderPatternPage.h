#pragma once
// The border and pattern page (page set 8: rectangles and the kinds built on them): the
// border's sides, rounded corners and their radius, its style, width and colour, and the
// fill colour, pattern and pattern colour.

#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/LineControls.h"

class CPropertiesDlg;
struct IFileComponent;
struct RectData;

class CBorderPatternPage : public CFormObjectAttrPage {
public:
    CBorderPatternPage();

    // Reads the page's values from the objects' rectangle records; false when the first
    // object has none.
    bool Fill(const VlxObjectList& objects, IFileComponent* document);
    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    LineValues m_line;
    LONG m_patternColor = -1;
    LONG m_fillColor = -1;
    LONG m_patternKey = -1;
    // Sides (left, top, right, bottom) and corners (top-left, top-right, bottom-left,
    // bottom-right): 0, 1 or 2 for several values; likewise the rounded value.
    LONG m_sides[4] = {};
    LONG m_corners[4] = {};
    LONG m_rounded = 0;
    double m_radius = 0;
    BOOL m_radiusGiven = FALSE;
    double m_radiusMin = 0;
    double m_radiusMax = 0;
    int16_t m_unit = 0;
    BOOL m_initialised = FALSE;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void OnRoundedClicked();

    CColorButton m_lineColorButton;
    CColorButton m_patternColorButton;
    CFillColorButton m_fillColorButton;
    CLineWidthCombo m_widthCombo;
    CPatternButton m_patternButton;
    CLineStyleCombo m_styleCombo;
    CBorderPickerButton m_borderPicker;
};

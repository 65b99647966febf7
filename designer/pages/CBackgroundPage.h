#pragma once
// The background page (page set 7: ellipses, polygons and the rectangle kinds when no
// border page is shown): outline style, width and colour (or no line), fill colour, pattern
// and pattern colour.

#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/LineControls.h"

class CPropertiesDlg;

class CBackgroundPage : public CFormObjectAttrPage {
public:
    CBackgroundPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    LineValues m_line;
    LONG m_patternColor = -1;
    LONG m_fillColor = -1;
    LONG m_patternKey = -1;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    CLineWidthCombo m_widthCombo;
    CLineStyleCombo m_styleCombo;
    CPatternButton m_patternButton;
    CColorButton m_lineColorButton;
    CColorButton m_patternColorButton;
    CFillColorButton m_fillColorButton;
};

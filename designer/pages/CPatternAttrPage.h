#pragma once
// The pattern page: pattern colour, fill colour and pattern. Created with the other shared
// pages, but no page set shows it.

#include "common/PickerButtons.h"
#include "designer/pages/CFormObjectAttrPage.h"

class CPatternAttrPage : public CFormObjectAttrPage {
public:
    CPatternAttrPage();

    LONG m_patternColor = 0;
    LONG m_fillColor = -2;
    LONG m_patternKey = 16; // solid

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void EnablePatternColor();

    CColorButton m_patternColorButton;
    CFillColorButton m_fillColorButton;
    CPatternButton m_patternButton;
};

#pragma once
// The font page (page set 10: labels, edit fields, combo boxes, add-in kinds with text):
// face, size in half points, colour, bold, italic, underline and strikeout.

#include "common/FontListBox.h"
#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

class CPropertiesDlg;

class CFontAttrPage : public CFormObjectAttrPage {
public:
    CFontAttrPage();

    void Fill(const VlxObjectList& objects);
    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    // 0, 1, or 2 for several values.
    int m_bold = 0;
    int m_italic = 0;
    int m_strikeOut = 0;
    int m_underline = 0;
    // The face (an empty name for several faces) and its font type.
    FontListRecord m_font;
    BOOL m_sizeGiven = FALSE;
    LONG m_size = 0; // half points
    LONG m_color = -1;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    CFontListBox m_faceList;
    CColorButton m_colorButton;
};

// A size in half points as the page shows it: "10" or "10.5".
std::string HalfPointText(LONG halfPoints);

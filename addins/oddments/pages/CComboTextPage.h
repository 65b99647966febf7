#pragma once
// The "Comb" page: edits a working copy of one comb's cells, cell by cell. Every control
// applies to the cells selected in the preview strip; a small tool bar appends, inserts and
// deletes cells. The comb takes the working cells back when the sheet applies.

#include "addins/oddments/comb/CombPageCells.h"
#include "addins/oddments/pages/CCombBorderButton.h"
#include "addins/oddments/pages/CCombPreviewWnd.h"
#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "common/api/VlxLists.h"
#include "objects/api/TextFormat.h"
#include "platform/ui/PropertyPage.h"

#include <string>

struct IFileComponent;
class QWidget;

class CComboTextPage : public plat::CPropertyPage {
public:
    enum : int {
        kToolBarFrame = 1004,
        kPreviewFrame = 12012,
        kScrollBar = 12014,
        kLineStyle = 1043,
        kLineColor = 1042,
        kLineWeight = 1045,
        kPattern = 1044,
        kPatternColor = 1046,
        kFillColor = 1049,
        kBorder = 1103,
        kRounded = 1193,
        kRadius = 1057,
        kUnitLabel = 1055,
        kToothHeight = 12010,
        kPrefill = 12006,
        kPrefillText = 12007,
        kLength = 12008,
    };
    enum : int { ID_COMB_APPEND = 30001, ID_COMB_INSERT = 30002, ID_COMB_DELETE = 30003 };
    static constexpr UINT kTemplateId = 8;
    static constexpr unsigned kHelpTopic = 7208;
    static constexpr UINT kApplyPageMessage = 0xFCA;

    CComboTextPage();
    ~CComboTextPage() override;

    // Fills the page from the selected add-ins: exactly one comb, else E_FAIL.
    static HRESULT Fill(plat::CPropertyPage& page, const VlxPtrList& selection);

    BOOL OnInitDialog() override;
    // Refuses a corner radius outside the limits (0 passes).
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnHelp() override;

    CombPageCells m_model;
    CombPageValues m_values;
    IFileComponent* m_document = nullptr; // not counted
    int16_t m_unit = 0;
    double m_roundMin = 0; // display units
    double m_roundMax = 0;
    TextFormat m_textFormat;
    IUnknown* m_utility = nullptr; // the document's utility component, not counted
    CCombPreviewWnd m_preview;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    QWidget* Control(int id) const;
    void BuildControls();
    // The page values into the controls (and the controls that keep their own value).
    void LoadControls();
    void SaveButtons();
    void UpdateEnables();
    void UpdateScrollBar();
    void Collect(bool initial);
    void AfterSelectionChange();
    void Edited(bool repaint = true);
    void OnCommand(int id, int notification);
    void OnToolBar(int id);
    void OnRoundedClicked();
    void OnPrefillClicked();
    void OnRadiusEdited();
    void ApplyBorder();
    std::string RadiusText() const;

    CLineStyleCombo m_lineStyle;
    CLineWidthCombo m_lineWeight;
    CColorButton m_lineColor;
    CColorButton m_patternColor;
    CFillColorButton m_fillColor;
    CPatternButton m_pattern;
    CCombBorderButton m_borderButton;
};

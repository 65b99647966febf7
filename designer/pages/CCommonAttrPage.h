#pragma once
// The common attribute page (page set 1, every object): title, description, prompt, the
// printable, visible, fillable, show-prompt and locked flags, the shadow, and on which
// repeated pages the object shows.

#include "common/AttributeCombos.h"
#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

class CVlxObjectBase;
class CPropertiesDlg;

class CCommonAttrPage : public CFormObjectAttrPage {
public:
    CCommonAttrPage();

    // Repeat rule bits of each item of the repeat combo.
    static constexpr LONG kRepeatRules[7] = {7, 1, 2, 3, 6, 5, 4};
    // The item of a rule, -1 for a rule no item shows.
    static int RepeatItemOf(LONG rule);

    void Fill(const VlxObjectList& objects);
    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    std::string m_title;
    std::string m_description;
    std::string m_prompt;
    int m_printable = 0;
    int m_visible = 0;
    int m_fillable = 0;
    int m_showPrompt = 0;
    int m_locked = 0;
    int m_shadowPosition = -1;
    int m_shadowWidth = -1;
    int m_repeatItem = -1;
    BOOL m_dataField = FALSE;
    int32_t m_pageFlag = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;

private:
    void OnVisibleClicked();
    void OnFillableClicked();
    void OnShowPromptClicked();
    void OnShadowPositionChanged();

    CShadowPositionCombo m_shadowPositionCombo;
    CLineWidthCombo m_shadowWidthCombo;
};

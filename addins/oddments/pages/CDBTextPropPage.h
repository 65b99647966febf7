#pragma once
// The circle text page: the option group, on-value and off-value of the selected circle
// texts, each offered with the values of every circle text on the current page, and the
// circle option. A value the selected objects differ in holds the mixed marker and shows
// no selection; the circle option shows its third state.

#include "addins/oddments/pages/CLinePageBase.h"
#include "common/api/VlxLists.h"

#include <string>
#include <vector>

class CDBTextPropPage : public CLinePageBase {
public:
    enum : int { kGroup = 1002, kOffValue = 1009, kOnValue = 12004, kCircle = 12005 };
    static constexpr UINT kTemplateId = 7;
    static constexpr unsigned kHelpTopic = 7207;
    // The one-byte text a value of a mixed selection holds.
    static inline const std::string kMixed = std::string(1, '\xFF');
    static constexpr int kCircleMixed = 2;

    CDBTextPropPage();

    // The fill step of the object property sheet: the first selected circle text's values,
    // markers where a further one differs, and the lists from the document's current page.
    // S_FALSE (no page) when the first object has no document.
    static HRESULT Fill(plat::CPropertyPage& page, const VlxPtrList& selection);

    std::string m_group;
    std::string m_onValue;
    std::string m_offValue;
    int m_circle = 0; // 0 off, 1 on, 2 mixed
    std::vector<std::string> m_groups;
    std::vector<std::string> m_onValues;
    std::vector<std::string> m_offValues;

    BOOL OnApply() override;

protected:
    BOOL OnInitDialog() override;
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    bool IsPickerButton(int) const override { return false; }
};

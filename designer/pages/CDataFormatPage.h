#pragma once
// The data format page (page set 9: edit fields, combo boxes, add-in text objects): text
// before and after a field's value, a number format with fixed decimals and a thousands
// separator, or a character mask that rearranges the stored value.

#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

#include <string>

class CPropertiesDlg;
class CSpinButton;

class CDataFormatPage : public CFormObjectAttrPage {
public:
    CDataFormatPage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    // 0, 1, or 2 where the objects differ.
    int m_prefixOn = 0;
    int m_suffixOn = 0;
    int m_numberOn = 0;
    int m_thousandsOn = 0;
    int m_maskOn = 0;
    // Empty where the objects differ (an empty text is never stored).
    std::string m_prefix;
    std::string m_suffix;
    std::string m_valueMask;
    std::string m_displayMask;
    int m_decimals = 0;
    // The fields' decimals-given word, shown by the "Decimals" check box: 1 the field formats
    // with m_decimals, 0 with none, 2 where the objects differ in the word or the decimals
    // (each keeps its own).
    int m_decimalsGiven = 0;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;

private:
    // The enabling of the addition, number and mask controls; checking one of the two
    // formats unchecks the other (clicked is the format check just clicked, or 0).
    void UpdateFormatControls(int clicked);
    bool IsOn(int id) const;
    // Refuses a value and display mask pair in which a letter names more than one group.
    void ValidateMasks(plat::DataExchange* dx);

    CSpinButton* m_spin = nullptr;
};

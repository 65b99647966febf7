#pragma once
// The form info page: which running number the selected objects show, and the offset added
// to the current record set's number. One page serves the whole process; the library fills
// it from the selection and the objects read it back on apply. Values on which the selected
// objects differ: choice -1 (no button checked), offsetValid FALSE with offset 0; those are
// left alone on apply.

#include "addins/oddments/pages/CLinePageBase.h"
#include "common/api/VlxLists.h"
#include "resources/panelry/api/CommandIds.h"

class CFormInfoPage : public CLinePageBase {
public:
    // The eight choice buttons in choice order, then the offset field.
    enum : int { kFirstChoice = 12016, kCurrentRecordSet = 12022, kLastChoice = 12023, kOffset = 12024 };
    static constexpr int kHelpCommand = ID_HELP;
    static constexpr UINT kTemplateId = 11;
    static constexpr unsigned kHelpTopic = 7211;

    CFormInfoPage();

    int m_choice = -1;
    int m_offset = 0;
    BOOL m_offsetValid = TRUE;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    bool IsPickerButton(int) const override { return false; }
    // The help command opens the page's topic as the sheet's Help button does.
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void OnChoiceClicked(int id);
    void EnableOffset(bool enable);
};

// The page's fill step for a selection of form info objects: the first object's choice and
// offset, with the marks of values the others differ in. E_FAIL for a first object that is
// no form info.
HRESULT FillFormInfoPage(plat::CPropertyPage& page, const VlxPtrList& selection);

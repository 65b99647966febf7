#pragma once
// The date page: the date picture of the selected date objects, chosen from the locale's
// short and long formats or typed, with a sample of today's date in it. One page serves
// the whole process; the library fills it from the selection and each object takes the
// picture back on apply when it applies to all of them or was edited.

#include "addins/oddments/pages/CLinePageBase.h"
#include "common/api/VlxLists.h"

#include <string>

class CDatePage : public CLinePageBase {
public:
    enum : int { kPicture = 12025, kList = 12019, kRefresh = 12027, kSample = 12026 };
    static constexpr UINT kTemplateId = 12;
    static constexpr unsigned kHelpTopic = 7212;
    static constexpr int kPictureLimit = 100;

    CDatePage();

    // 1 when the picture applies to every selected object or was edited.
    int m_pictureValid = 1;
    int m_selected = -1;
    std::string m_picture;

    // Today's date in the picture; empty for an empty picture.
    static std::string SampleText(const std::string& picture);
    void OnSelectionChange();
    void OnRefresh();

protected:
    void BuildControls() override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;
    bool IsPickerButton(int) const override { return false; }

private:
    void FillList();
    void RefreshSample();
    void ShowSample(const std::string& picture);
    bool m_loading = false;
};

// The page's fill step for a selection of date objects: the first one's picture, emptied
// with the valid flag cleared when another's differs. E_FAIL for an element that is no date.
HRESULT FillDatePage(plat::CPropertyPage& page, const VlxPtrList& selection);

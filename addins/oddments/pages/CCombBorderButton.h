#pragma once
// The border button of the comb page: a sample of the chosen sides and rounded corners that
// opens the utility component's border popup, and posts its page PKN_BORDERCHANGED when the
// popup changed something.

#include "common/PickerButtons.h"

inline constexpr UINT PKN_BORDERCHANGED = 30010;

class CCombBorderButton : public CBorderPickerButton {
public:
    CCombBorderButton();
    // The page told of changes.
    void SetOwnerPage(plat::HWND page) { m_ownerPage = page; }

private:
    plat::HWND m_ownerPage = nullptr;
};

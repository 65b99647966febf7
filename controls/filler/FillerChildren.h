/*
 * Gives the ids of the control's scroll bars and two further children, and one structure that owns
 * its child windows.
 */
#pragma once
// The child windows the control makes when its window is created.

#include "controls/filler/CFillerZoomCombo.h"
#include "controls/filler/CNavButton.h"
#include "controls/filler/CPageStatusWnd.h"
#include "controls/filler/CRecordSetNumberEdit.h"
#include "controls/filler/FillerToolBar.h"
#include "platform/ui/ScrollBar.h"

#include <array>
#include <memory>

namespace filler {

// The view and the preview have separate scroll bar ids, so the two pairs can be told apart.
enum : int {
    kViewVertBarId = 59920,
    kViewHorzBarId = 59904,
    kPreviewVertBarId = 59921,
    kPreviewHorzBarId = 59905,
    kPressboxId = 10009,
    kStatusTextId = 10011,
};

// Pointers are null until filled; destroying the structure deletes the windows in reverse order of
// declaration.
struct Children {
    std::unique_ptr<FillerToolBar> mainBar;      // 101
    std::unique_ptr<FillerToolBar> recordSetBar; // 100
    std::unique_ptr<CFillerZoomCombo> zoom;
    std::unique_ptr<CRecordSetNumberEdit> number;
    std::unique_ptr<plat::ScrollBar> vert;
    std::unique_ptr<plat::ScrollBar> horz;
    std::unique_ptr<plat::ScrollBar> previewVert;
    std::unique_ptr<plat::ScrollBar> previewHorz;
    std::array<std::unique_ptr<CNavButton>, 5> nav;
    std::unique_ptr<CPageStatusWnd> pages;
};

} // namespace filler

#pragma once
// This library's templates of the shared progress (201) and question (202) dialogs.
#include "common/ProgressDlg.h"
#include "common/YesNoAllDlg.h"

inline constexpr ProgressDlgTemplate kMagpieProgressTemplate{1002, 1007};
inline constexpr YesNoAllTemplate kMagpieYesNoAllTemplate{"Vellumix", 1002, 1003, 1004, 1005, 1006};

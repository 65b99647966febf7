#pragma once
// This library's templates of the shared progress (201) and question (202) dialogs, and
// the process's one progress dialog of template export and import.

#include "common/ProgressDlg.h"
#include "common/YesNoAllDlg.h"

inline constexpr ProgressDlgTemplate kBinderlyProgressTemplate{2015, 2201};
inline constexpr YesNoAllTemplate kBinderlyYesNoAllTemplate{"Vellumix", 2015, 2115, 2116, 2117, 2118};

CProgressDlg& TemplateProgressDlg();

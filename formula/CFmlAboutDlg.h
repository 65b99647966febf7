#pragma once
// The formula component's about box: its name and icon over one OK button.

#include "formula/CHelpDialog.h"

namespace formula {

class CFmlAboutDlg : public CHelpDialog {
public:
    static constexpr int kTemplateId = 400;

    explicit CFmlAboutDlg(QWidget* parent = nullptr);
};

} // namespace formula

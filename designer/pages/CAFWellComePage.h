#pragma once
// The auto-fill wizard's first page: the definition's name. Next is offered only while
// the name is not empty.

#include "designer/pages/CQorPropertyPage.h"

#include <string>

class CAFWellComePage : public CQorPropertyPage {
public:
    static constexpr int kNameEdit = 1053;

    CAFWellComePage();

    // The name; set by the caller before the run, read after Finish.
    std::string m_name;

    BOOL OnSetActive() override;
    plat::LRESULT OnWizardNext() override;

protected:
    void BuildControls(QWidget* page) override;

private:
    void UpdateButtons();
};

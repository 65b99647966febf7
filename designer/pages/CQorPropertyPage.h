#pragma once
// The base of the designer's wizard pages: a property page built in code (controls named
// by their ids) with context help, its topic the page's template id.

#include "platform/ui/PropertyPage.h"

#include <QString>
#include <QWidget>

#include <string>

class CQorPropertyPage : public plat::CPropertyPage {
public:
    CQorPropertyPage(UINT templateId, std::string caption);

    // A control of the page by id, or null while the page has no window.
    template <class T>
    T* Item(int id) const
    {
        QWidget* page = GetSafeHwnd() ? GetWidget() : nullptr;
        return page ? page->findChild<T*>(QString::number(id)) : nullptr;
    }
    // The help request: context, or 0 for the page's own topic. FALSE without one.
    BOOL OnCommandHelp(plat::LPARAM context);
    void OnHelp() override { OnCommandHelp(0); }

    BOOL OnInitDialog() override;

protected:
    // Makes the page's controls as children of page, each named by its id.
    virtual void BuildControls(QWidget* page) = 0;
    // Sets the wizard's buttons (PSWIZB_ flags) through the sheet.
    void SetWizardButtons(DWORD buttons);
    // Another page of the same sheet, by index.
    plat::CPropertyPage* SiblingPage(int index) const;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};

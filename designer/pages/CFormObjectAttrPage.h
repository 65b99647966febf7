#pragma once
// The base of every attribute page of the object property sheet: a shared page created once
// at start-up, filled by its initialiser, shown by a sheet and written into each object by
// its applier. It builds its controls in code (named by their ids), exchanges their values
// with its fields, validates when it is left, asks the sheet to apply when OK or Apply is
// pressed, and opens its help topic (its template id).

#include "designer/model/PageAppliers.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/PropertyPage.h"

#include <QString>
#include <QWidget>

class CFormObjectAttrPage : public plat::CPropertyPage {
public:
    // pageSet: the built-in page-set number the page serves (0 for none); while it lives
    // the page is found by SharedPage and applier writes it into the objects.
    CFormObjectAttrPage(LONG pageSet, UINT templateId, std::string caption, PageApplierFunction applier = nullptr);
    ~CFormObjectAttrPage() override;

    // The page of a built-in page-set number, or null.
    static CFormObjectAttrPage* SharedPage(LONG pageSet);
    LONG PageSet() const { return m_pageSet; }

    // Set by the sheet before it runs.
    BOOL m_single = TRUE;
    BOOL m_tableCell = FALSE;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnHelp() override;
    // The help request: lParam the context, or 0 for the page's own topic. FALSE without one.
    BOOL OnCommandHelp(plat::LPARAM context);
    // Exchanges the controls with the fields; false when a value was refused (the page
    // then shows why and the focus is on the field).
    bool UpdateData(bool save);

    // A control of the page by id, or null while the page has no window.
    template <class T>
    T* Item(int id) const
    {
        QWidget* page = GetSafeHwnd() ? GetWidget() : nullptr;
        return page ? page->findChild<T*>(QString::number(id)) : nullptr;
    }

protected:
    // Makes the page's controls as children of page, each named by its id.
    virtual void BuildControls(QWidget* page) = 0;
    virtual void DoDataExchange(plat::DataExchange* dx) = 0;
    // After the first exchange into the controls: enabling, limits, lists.
    virtual void OnShowPage() {}
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Marks the page changed (enables Apply) from a control's change.
    void Changed() { SetModified(TRUE); }

private:
    LONG m_pageSet;
};

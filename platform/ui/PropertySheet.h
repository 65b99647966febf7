#pragma once
// A property sheet: tabbed pages with OK, Cancel, Apply and Help, or, in wizard mode, one
// page at a time with Back, Next and Finish. It runs through plat::RunModal, so a test hook
// gets the sheet built and active, and can press its buttons (PressButton) to answer.

#include "platform/core/DialogHook.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

class QDialog;
class QSize;

namespace plat {

class CPropertyPage;

enum : UINT { PSM_QUERYSIBLINGS = 0x046C, PSM_SETWIZBUTTONS = 0x0470 };
// Wizard buttons PSM_SETWIZBUTTONS enables (lParam).
enum : DWORD { PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4, PSWIZB_DISABLEDFINISH = 0x8 };
enum : DWORD { PSH_HASHELP = 0x20 };
// Buttons for PressButton.
enum : int {
    PSBTN_BACK = 0,
    PSBTN_NEXT = 1,
    PSBTN_FINISH = 2,
    PSBTN_OK = 3,
    PSBTN_APPLYNOW = 4,
    PSBTN_CANCEL = 5,
    PSBTN_HELP = 6
};
// Results besides IDOK and IDCANCEL.
constexpr int ID_WIZFINISH = 12325;

class CPropertySheet : public Window {
public:
    explicit CPropertySheet(std::string caption = {}, HWND parent = nullptr, UINT startPage = 0);
    ~CPropertySheet() override;

    // Pages are owned by the caller and must outlive the sheet's run.
    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;

    // Before the run: the page shown first. While it runs: switches pages (the current
    // page may refuse to be left).
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }

    void SetTitle(const std::string& caption) { m_caption = caption; }
    const std::string& GetTitle() const { return m_caption; }
    void SetWizardMode() { m_wizard = true; }
    bool IsWizard() const { return m_wizard; }
    void SetWizardButtons(DWORD buttons);
    DWORD GetWizardButtons() const { return m_wizardButtons; }
    // PSH_HASHELP shows the Help button.
    DWORD m_flags = 0;
    // The kind the modal hook sees.
    std::string m_modalKind = "property-sheet";

    // Builds the sheet, runs it and returns IDOK, IDCANCEL or ID_WIZFINISH.
    int DoModal();
    // Acts as if the user pressed button; returns true when the sheet has ended.
    bool PressButton(int button);
    // Whether Apply is available (some page changed since the last apply).
    bool IsApplyEnabled() const;
    // Ends a running sheet with result.
    void EndDialog(int result);

protected:
    // After every page is known and the first page is shown.
    virtual BOOL OnInitDialog() { return TRUE; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CPropertyPage;
    struct Ui;

    void Build();
    void TearDown();
    // Makes the page's window and runs its initialisation.
    bool BuildPageWindow(int index);
    // The room a page not yet shown asks for, learnt by building it and taking it down again.
    QSize MeasurePage(int index);
    // Makes the page's window and controls once; ShowPage brings it to the front.
    bool CreatePage(int index);
    bool ShowPage(int index);
    // OK, or Next or Finish in a wizard: what Return presses.
    int DefaultButton() const;
    bool ApplyAll();
    void Cancel();
    void WizardStep(int direction);
    void PageChanged();
    void UpdateButtons();

    std::string m_caption;
    HWND m_parent;
    std::vector<CPropertyPage*> m_pages;
    int m_active;
    bool m_wizard = false;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    int m_result = IDCANCEL;
    bool m_ended = false;
    std::unique_ptr<Ui> m_ui;
};

} // namespace plat

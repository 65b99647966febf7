#pragma once
// One page of a property sheet: a child window of the sheet that builds its controls in
// OnInitDialog and is asked to apply, cancel or leave as the sheet's buttons are pressed.
// Pages send their own messages to the sheet, their parent.

#include "platform/ui/Window.h"

#include <string>

namespace plat {

class CPropertySheet;

enum : DWORD { PSP_HASHELP = 0x20 };

// What OnWizardBack and OnWizardNext may answer besides a page's template id.
constexpr LRESULT kWizardDefault = 0; // the neighbouring page
constexpr LRESULT kWizardStay = -1;   // stay on this page

class CPropertyPage : public Window {
public:
    explicit CPropertyPage(UINT templateId = 0, std::string caption = {});
    ~CPropertyPage() override;

    UINT GetTemplateId() const { return m_templateId; }
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    // PSP_HASHELP enables the sheet's Help button while this page is active.
    DWORD m_flags = 0;

    // Marks the page changed (Apply becomes available) or unchanged.
    void SetModified(BOOL changed = TRUE);
    bool IsModified() const { return m_modified; }
    // The sheet the page belongs to, or null.
    CPropertySheet* GetSheet() const { return m_sheet; }

    // Called each time the page's window is made: when the page is first shown, and in a
    // tabbed sheet also once as it opens, for a window that only measures the page and is
    // taken down again (the page keeps no window until it is shown).
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual BOOL OnSetActive() { return TRUE; }
    // FALSE keeps the page active (its values are not acceptable yet).
    virtual BOOL OnKillActive() { return TRUE; }
    // OK and Apply: the default accepts and marks the page unchanged.
    virtual BOOL OnApply();
    virtual void OnCancel() {}
    // FALSE refuses Cancel.
    virtual BOOL OnQueryCancel() { return TRUE; }
    virtual LRESULT OnWizardBack() { return kWizardDefault; }
    virtual LRESULT OnWizardNext() { return kWizardDefault; }
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish() { return TRUE; }
    // The Help button while the page is active.
    virtual void OnHelp() {}

private:
    friend class CPropertySheet;

    UINT m_templateId;
    std::string m_caption;
    bool m_modified = false;
    CPropertySheet* m_sheet = nullptr;
};

} // namespace plat

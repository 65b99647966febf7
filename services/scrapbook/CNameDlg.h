#pragma once
// What the scrapbook name dialog (600) and the scrap name dialog (601) share: one name
// edit whose OK is enabled only for a new, non-empty text, and OK handling that does the
// file-system work itself, so that the caller finds the folder or file in place.
//
// Run modally through the dialog hook under the dialog's kind; a hook answers it by
// building the window with CreateWindow and working it, or by calling Confirm.

#include "platform/ui/Handles.h"

#include <memory>
#include <string>

class QDialog;

class CNameDlg {
public:
    // What OK leads to.
    enum class Outcome { StayOpen, Accept, Cancel };

    CNameDlg(std::string name, std::string folder)
        : m_name(std::move(name)), m_oldName(m_name), m_folder(std::move(folder))
    {
    }
    virtual ~CNameDlg() = default;

    // IDOK with m_name set, or IDCANCEL.
    int DoModal(plat::HWND owner);
    // The dialog's window, not yet shown; its edit is named after its control id.
    std::unique_ptr<QDialog> CreateWindow(plat::HWND owner);
    // OK with text in the edit (messages are owned by owner).
    Outcome Confirm(const std::string& text, plat::HWND owner);

    std::string m_name;
    std::string m_oldName;
    // The folder the name lives in; ends in "/".
    std::string m_folder;

protected:
    struct Layout {
        const char* kind;
        int dialogId;
        const char* caption;
        const char* label;
        int editId;
    };
    virtual Layout Describe() const = 0;
    // The file-system work of OK for a valid, new text.
    virtual Outcome Apply(const std::string& text, plat::HWND owner) = 0;
};

// Dialog 600: a new scrapbook folder, or a new name for one.
class CScrapLibNameDlg : public CNameDlg {
public:
    static constexpr int kDialogId = 600;
    static constexpr int kEditId = 1008;
    using CNameDlg::CNameDlg;

protected:
    Layout Describe() const override;
    Outcome Apply(const std::string& text, plat::HWND owner) override;
};

// Dialog 601: a new scrap file (a 4-byte placeholder the scrap's save replaces), or a new
// name for one.
class CScrapNameDlg : public CNameDlg {
public:
    static constexpr int kDialogId = 601;
    static constexpr int kEditId = 1009;
    using CNameDlg::CNameDlg;

    // Set when the user agreed to replace an existing scrap file.
    bool m_overwrite = false;

protected:
    Layout Describe() const override;
    Outcome Apply(const std::string& text, plat::HWND owner) override;
};

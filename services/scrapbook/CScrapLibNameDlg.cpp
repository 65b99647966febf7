/*
 * Creates a scrapbook folder, or renames one when the dialog was opened with an old name. A name
 * already taken keeps the dialog open, while a failed file operation shows a message and cancels
 * it.
 */
#include "services/scrapbook/CNameDlg.h"

#include "platform/core/DialogHook.h"
#include "services/scrapbook/MagpieStrings.h"

#include <filesystem>

namespace fs = std::filesystem;

CNameDlg::Layout CScrapLibNameDlg::Describe() const
{
    return {"CScrapLibNameDlg", kDialogId, "Enter Scrapbook Name", "Scrapbook Name:", kEditId};
}

CNameDlg::Outcome CScrapLibNameDlg::Apply(const std::string& text, plat::HWND owner)
{
    std::error_code error;
    const fs::path target = m_folder + text;
    // symlink_status looks at the entry itself, so even a link whose target is gone counts as a
    // taken name.
    if (fs::exists(fs::symlink_status(target, error))) {
        MagpieMessage(owner, MagpieText(IDS_LIB_EXISTS, {text}), plat::MB_ICONEXCLAMATION);
        return Outcome::StayOpen;
    }
    if (!m_oldName.empty()) {
        fs::rename(m_folder + m_oldName, target, error);
        if (error) {
            MagpieMessage(owner, MagpieText(IDS_LIB_RENAME_FAILED, {m_oldName, text}), plat::MB_ICONEXCLAMATION);
            return Outcome::Cancel;
        }
        return Outcome::Accept;
    }
    // The root of a fresh profile is made with its first scrapbook.
    fs::create_directories(m_folder, error);
    // This call sets the error afresh, so a failure to make the root shows up here. A false result
    // without an error means the folder already exists, which is also refused.
    if (!fs::create_directory(target, error) || error) {
        MagpieMessage(owner, MagpieText(IDS_LIB_CREATE_FAILED), plat::MB_ICONEXCLAMATION);
        return Outcome::Cancel;
    }
    return Outcome::Accept;
}

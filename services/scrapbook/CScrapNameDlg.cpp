/*
 * Reserves the file for a new scrap, or renames the file of an existing one, before the dialog
 * closes. An old name marks a rename, where a taken name is refused outright. For a new scrap the
 * user may agree to overwrite, which is recorded for the caller, and a placeholder is then written
 * to the path.
 */
#include "services/scrapbook/CNameDlg.h"

#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"
#include "services/scrapbook/MagpieStrings.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What a new scrap's file holds until the scrap is saved over it: the 32-bit value 0x10000.
constexpr uint8_t kScrapPlaceholder[4] = {0x00, 0x00, 0x01, 0x00};

// Turns the stream's exceptions into false, so Apply can show its message and cancel.
bool WritePlaceholder(const std::string& path)
{
    try {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
        file->Write(kScrapPlaceholder, sizeof kScrapPlaceholder);
        file->Flush();
        file->Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

CNameDlg::Layout CScrapNameDlg::Describe() const
{
    return {"CScrapNameDlg", kDialogId, "Enter Scrap Name", "Scrap Name:", kEditId};
}

CNameDlg::Outcome CScrapNameDlg::Apply(const std::string& text, plat::HWND owner)
{
    const std::string path = m_folder + text + ".vls";
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error))) {
        if (!m_oldName.empty()) {
            MagpieMessage(owner, MagpieText(IDS_SCRAP_EXISTS, {text}), plat::MB_ICONEXCLAMATION);
            return Outcome::StayOpen;
        }
        const int answer = MagpieMessage(owner, MagpieText(IDS_SCRAP_OVERWRITE, {text}),
                                         plat::MB_YESNOCANCEL | plat::MB_ICONEXCLAMATION);
        if (answer == plat::IDCANCEL) return Outcome::Cancel;
        // Three answers, three results: Cancel closes the dialog, No returns to the edit for
        // another name, and Yes goes on to write the placeholder over the existing file.
        if (answer != plat::IDYES) return Outcome::StayOpen;
        m_overwrite = true;
    }
    if (!m_oldName.empty()) {
        // A rename can silently replace an existing file on POSIX systems, so the check for a
        // taken name must come before it.
        fs::rename(m_folder + m_oldName + ".vls", path, error);
        if (error) {
            MagpieMessage(owner, MagpieText(IDS_SCRAP_RENAME_FAILED, {m_oldName, text}), plat::MB_ICONEXCLAMATION);
            return Outcome::Cancel;
        }
        return Outcome::Accept;
    }
    if (!WritePlaceholder(path)) {
        MagpieMessage(owner, MagpieText(IDS_SCRAP_CREATE_FAILED), plat::MB_ICONEXCLAMATION);
        return Outcome::Cancel;
    }
    return Outcome::Accept;
}

// The two protection passwords: kept in plain text in memory, scrambled in file headers,
// and checked against what the user types into the password dialog.

#include "document/CVlxFileComponent.h"

#include "document/BinderlyStrings.h"
#include "document/FormFileHeader.h"
#include "document/PasswordDialog.h"
#include "document/PasswordScramble.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool IsEmpty(const PasswordRecord& record)
{
    return std::all_of(std::begin(record.text), std::end(record.text), [](char c) { return c == 0; });
}

// The stored bytes up to their terminator; 14 bytes have none.
std::string RecordText(const PasswordRecord& record)
{
    return std::string(record.text, strnlen(record.text, sizeof(record.text)));
}

} // namespace

HRESULT CVlxFileComponent::GetPassword(PasswordRecord* out, BOOL second)
{
    if (!out) return E_FAIL;
    *out = m_state.passwords[second ? 1 : 0];
    return S_OK;
}

HRESULT CVlxFileComponent::SetPassword(const PasswordRecord* in, BOOL second)
{
    if (!in) return E_FAIL;
    m_state.passwords[second ? 1 : 0] = *in;
    const int32_t empty = IsEmpty(*in) ? 1 : 0;
    if (second)
        m_state.setup.password2Empty = empty;
    else
        m_state.setup.password1Empty = empty;
    return S_OK;
}

HRESULT CVlxFileComponent::ScramblePassword(char* password14, const void* key)
{
    ScramblePassword14(password14, key);
    return S_OK;
}

BOOL CVlxFileComponent::CheckPassword(const char* path, BOOL second, plat::HWND owner)
{
    PasswordRecord stored = m_state.passwords[second ? 1 : 0];
    if (path) {
        // Another file's passwords are looked at without touching the open document.
        const auto header = ReadFileHeader(path);
        if (!header) return FALSE;
        stored = header->passwords[second ? 1 : 0];
    }
    if (IsEmpty(stored)) return TRUE;

    CFormPasswordDlg dialog;
    if (dialog.DoModal(owner) != plat::IDOK) return FALSE;
    if (dialog.text == RecordText(stored)) return TRUE;
    plat::MessageBox(owner, BinderlyString(IDS_INCORRECT_PASSWORD), "", plat::MB_ICONWARNING);
    return FALSE;
}

BOOL CVlxFileComponent::ReadFilePassword(const char* path, PasswordRecord* out)
{
    if (!path || !CheckFormFile(path, FALSE)) return FALSE;
    const auto header = ReadFileHeader(path);
    if (!header || IsEmpty(header->passwords[0])) return FALSE;
    if (out) *out = header->passwords[0];
    return TRUE;
}

// The password slots: the document's own passwords are kept by its password holder;
// another file's are read from that file's header without touching the open document.

#include "document/CVlxFileComponent.h"

#include "document/FormFileHeader.h"
#include "document/PasswordScramble.h"

HRESULT CVlxFileComponent::GetPassword(PasswordRecord* out, BOOL second)
{
    if (!out) return E_FAIL;
    *out = m_passwords.Get(second);
    return S_OK;
}

HRESULT CVlxFileComponent::SetPassword(const PasswordRecord* in, BOOL second)
{
    if (!in) return E_FAIL;
    m_passwords.Set(*in, second);
    return S_OK;
}

HRESULT CVlxFileComponent::ScramblePassword(char* password14, const void* key)
{
    ScramblePassword14(password14, key);
    return S_OK;
}

BOOL CVlxFileComponent::CheckPassword(const char* path, BOOL second, plat::HWND owner)
{
    if (!path) return FormPasswords::Ask(m_passwords.Get(second), owner);
    const auto header = ReadFileHeader(path);
    return header && FormPasswords::Ask(header->passwords[second ? 1 : 0], owner);
}

BOOL CVlxFileComponent::ReadFilePassword(const char* path, PasswordRecord* out)
{
    if (!path || !CheckFormFile(path, FALSE)) return FALSE;
    const auto header = ReadFileHeader(path);
    if (!header || FormPasswords::IsEmpty(header->passwords[0])) return FALSE;
    if (out) *out = header->passwords[0];
    return TRUE;
}

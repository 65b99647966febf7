/*
 * Keeps the two passwords and their empty marks in the document state and asks the user for one
 * when needed. False selects the first password, true the second.
 */
#include "document/FormPasswords.h"

#include "document/BinderlyStrings.h"
#include "document/FormDocumentState.h"
#include "document/PasswordDialog.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// The stored bytes up to their terminator; 14 bytes have none.
std::string RecordText(const PasswordRecord& record)
{
    return std::string(record.text, strnlen(record.text, sizeof(record.text)));
}

} // namespace

PasswordRecord FormPasswords::Get(bool second) const { return m_state.passwords[second ? 1 : 0]; }

void FormPasswords::Set(const PasswordRecord& record, bool second)
{
    m_state.passwords[second ? 1 : 0] = record;
    // The mark must follow the record: when a keyed header is loaded, a 0 here makes even an empty
    // password count as present.
    const int32_t empty = IsEmpty(record) ? 1 : 0;
    if (second) m_state.setup.password2Empty = empty;
    else m_state.setup.password1Empty = empty;
}

bool FormPasswords::IsEmpty(const PasswordRecord& record)
{
    return std::all_of(std::begin(record.text), std::end(record.text), [](char c) { return c == 0; });
}

bool FormPasswords::Ask(const PasswordRecord& stored, plat::HWND owner)
{
    if (IsEmpty(stored)) return true;
    CFormPasswordDlg dialog;
    // Closing the dialog without OK refuses access with no message; only a wrong entry is
    // reported.
    if (dialog.DoModal(owner) != plat::IDOK) return false;
    if (dialog.text == RecordText(stored)) return true;
    plat::MessageBox(owner, BinderlyString(IDS_INCORRECT_PASSWORD), "", plat::MB_ICONWARNING);
    return false;
}

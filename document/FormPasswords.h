#pragma once
// The two protection passwords: kept in plain text in the document state (the form
// file's header stores them scrambled), and checked against what the user types into
// the password dialog.

#include "document/api/FormRecords.h"
#include "platform/ui/Handles.h"

struct FormDocumentState;

class FormPasswords {
public:
    explicit FormPasswords(FormDocumentState& state) : m_state(state) {}

    PasswordRecord Get(bool second) const;
    // Also notes in the set-up whether the password is empty.
    void Set(const PasswordRecord& record, bool second);

    static bool IsEmpty(const PasswordRecord& record);
    // True when stored is empty or the user types it into the password dialog; a wrong
    // password is told to the user.
    static bool Ask(const PasswordRecord& stored, plat::HWND owner);

private:
    FormDocumentState& m_state;
};

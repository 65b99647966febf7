#pragma once
// The exchange of a dialog's field values with its data: which way it runs, and how a
// field that fails validation ends it (the dialog catches the failure and stays open).

#include "platform/ui/Handles.h"

#include <exception>

namespace plat {

class DataExchangeFailure : public std::exception {
public:
    const char* what() const noexcept override { return "dialog data exchange failed"; }
};

class DataExchange {
public:
    DataExchange(HWND dialog, bool saveAndValidate) : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // Remembers the field being exchanged, so a failure can put the focus back on it.
    void PrepareCtrl(HWND control) { m_lastControl = control; }
    // Puts the focus back on the last field and ends the exchange.
    [[noreturn]] void Fail();

    HWND m_dialog = nullptr;
    bool m_bSaveAndValidate = false;
    HWND m_lastControl = nullptr;
};

} // namespace plat

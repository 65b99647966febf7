#pragma once
// Services of the component library for its engines and dialogs: message boxes with the
// program's caption, the process-wide help paths and the wait cursor.

#include "platform/core/DialogHook.h"

#include <cstdint>
#include <string>

namespace dblib {

// The caption of the library's message boxes: the name of the program that shows them.
std::string Caption();
int ShowMessage(plat::HWND owner, const std::string& text, uint32_t style);
int ShowMessageById(plat::HWND owner, int stringId, uint32_t style);

// The help file paths shared by every database object in the process (at most 259 bytes).
void SetHelpPath(const char* path);
void SetFallbackHelpPath(const char* path);
// Copies the path (up to 260 bytes with its terminator) into buffer; a null buffer is ignored.
void GetHelpPath(char* buffer260);
void GetFallbackHelpPath(char* buffer260);
// FALSE when the buffer is null or the path is empty.
bool CopyHelpPath(char* buffer260);
bool CopyFallbackHelpPath(char* buffer260);

} // namespace dblib

// Shows the wait cursor while it lives (when the process has a GUI).
class DBWaitCursor {
public:
    DBWaitCursor();
    ~DBWaitCursor();
    DBWaitCursor(const DBWaitCursor&) = delete;
    DBWaitCursor& operator=(const DBWaitCursor&) = delete;

private:
    bool m_shown = false;
};

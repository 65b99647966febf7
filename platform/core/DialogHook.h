#pragma once
// Every message box and modal run in the system goes through here, so that tests can
// answer them instead of blocking. Without a hook installed the real Qt dialog runs: the
// widgets library presents message boxes once it is loaded. A process without it or
// without a widgets application (a headless tool) logs each message and takes the box's
// default button.

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

using HWND = void*;

// Message-box styles and answers, with the classic values the components pass around.
enum : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    uint32_t style = MB_OK;
};

// A modal dialog about to run: its kind ("file-open", "color", "page-setup", a dialog's
// own name...) and the object that runs it, which a hook may inspect or fill in.
struct ModalRequest {
    std::string kind;
    void* dialog = nullptr;
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
// Returns the dialog's result (IDOK, IDCANCEL, ...) without running it.
using ModalHook = std::function<int(const ModalRequest&)>;

void SetMessageBoxHook(MessageBoxHook hook);
// The hook now set (empty when none is), for one that passes some boxes on to it.
MessageBoxHook GetMessageBoxHook();
void SetModalHook(ModalHook hook);
// Shows message boxes when no hook is set; installed by the widgets library.
void SetMessageBoxPresenter(MessageBoxHook presenter);

// Shows a message box (through the hook when one is set) and returns the answer. The box is
// a modal run of its owner (ModalState.h).
int MessageBox(HWND owner, const std::string& text, const std::string& caption, uint32_t style);
// Runs a modal dialog through the hook when one is set; otherwise calls run(). The dialog is
// a modal run of owner, or of the window the user works in when owner is null.
int RunModal(const std::string& kind, void* dialog, const std::function<int()>& run, HWND owner = nullptr);
// The same for a run that blocks its caller but leaves every window usable (a popup menu,
// which a click elsewhere closes; a page handed to the desktop): no modal run is announced.
int RunHooked(const std::string& kind, void* dialog, const std::function<int()>& run);

} // namespace plat

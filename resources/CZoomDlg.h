#pragma once
// The zoom dialog (dialog 193, "Zoom Magnification") of the resource library, shared by
// the designer and the filler through the library's zoom-dialog entry: an edit with the
// zoom in percent and a spin control beside it. Run modally through the dialog hook under the kind "CZoomDlg"; a hook
// answers it by entering a text with EnterPercent and returning IDOK.

#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"

#include <string>

class CZoomDlg {
public:
    static constexpr int kDialogId = 193;
    static constexpr int kHelpId = 193;
    static constexpr int kEditId = 2000;
    static constexpr int kSpinId = 2001;
    static constexpr int kHelpCommand = ID_HELP;
    static constexpr unsigned kMinPercent = 10;
    static constexpr unsigned kMaxPercent = 800;

    explicit CZoomDlg(unsigned initialPercent) : percent(initialPercent) {}

    // IDOK with the confirmed zoom in percent, or IDCANCEL.
    int DoModal(plat::HWND owner);
    // What OK does with the edit's text: an unsigned integer within 10..800 becomes the
    // percent; anything else shows the range message and returns false (the dialog stays
    // open, the percent unchanged).
    bool EnterPercent(const std::string& text, plat::HWND owner = nullptr);
    // Opens the help file (the designer's, else the filler's); nothing when neither exists.
    static void ShowHelp();

    unsigned percent;
};

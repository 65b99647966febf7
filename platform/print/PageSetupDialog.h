#pragma once
// The page setup dialog: paper size and orientation of a printer's settings. The run goes
// through the dialog hook under the kind "page-setup"; a test answers it by changing
// settings and returning IDOK. paperSize is filled from the chosen settings either way.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/Handles.h"

#include <optional>

namespace plat {

enum : DWORD {
    PSD_MINMARGINS = 0x00000001,
    PSD_MARGINS = 0x00000002,
    PSD_INTHOUSANDTHSOFINCHES = 0x00000004,
    PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008,
    PSD_DISABLEMARGINS = 0x00000010,
    PSD_DISABLEPRINTER = 0x00000020,
    PSD_DISABLEORIENTATION = 0x00000100,
    PSD_DISABLEPAPER = 0x00000200,
};

class PageSetupDialog {
public:
    HWND owner = nullptr;
    // The unit of paperSize and margins; without either unit flag the locale decides.
    DWORD flags = 0;
    // In: the printer and paper to start from (none: the default printer); out: the choice.
    std::optional<PrinterSettings> settings;
    // The chosen paper as it lies (landscape: width and height exchanged), in the unit.
    Size paperSize;
    // The chosen margins (left, top, right, bottom) in the unit.
    Rect margins;

    // IDOK or IDCANCEL.
    int DoModal();
    bool InThousandthsOfInches() const;
};

} // namespace plat

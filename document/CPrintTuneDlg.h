#pragma once
// The print tuner (dialog 203): the process-wide fine adjustment of printing, an x and y
// offset in the document's display unit, a zoom in per mille and shrink to fit. Run
// modally through the dialog hook under the kind "CPrintTuneDlg"; a hook answers it by
// entering texts with SaveFields and returning IDOK.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"

#include <cstdint>
#include <string>

class CPrintTuneDlg {
public:
    static constexpr int kDialogId = 203;
    static constexpr int kHelpId = 203;
    static constexpr int kXOffsetEditId = 2038;
    static constexpr int kYOffsetEditId = 2039;
    static constexpr int kZoomEditId = 2040;
    static constexpr int kZoomSpinId = 2140;
    static constexpr int kShrinkToFitId = 2386;
    static constexpr int kXUnitId = 2000;
    static constexpr int kYUnitId = 2001;
    static constexpr int kPerMilleId = 2093;
    static constexpr int kHelpCommand = ID_HELP;
    static constexpr long kMinZoom = 900;
    static constexpr long kMaxZoom = 1100;

    int16_t unit = 0;     // 0 centimetres, 1 inches
    double minOffset = 0; // display units
    double maxOffset = 0;
    double xOffset = 0;
    double yOffset = 0;
    long zoom = 1000; // per mille
    BOOL shrinkToFit = FALSE;

    // IDOK with the confirmed values, or IDCANCEL.
    int DoModal(plat::HWND owner);
    // What OK does with the fields: each offset a number within minOffset..maxOffset, the
    // zoom an integer within 900..1100. The first field that fails shows its message and
    // returns false (the dialog stays open, nothing changes); otherwise all are taken.
    bool SaveFields(const std::string& xText, const std::string& yText, const std::string& zoomText, BOOL shrink,
                    plat::HWND owner = nullptr);
    // "cm" or "inch", shown beside the offsets.
    const char* UnitName() const { return unit == 1 ? "inch" : "cm"; }
    // Opens the help file (the designer's, else the filler's); nothing when neither exists.
    static void ShowHelp();
};

#pragma once
// The printer arithmetic of a form document: the unprintable margins a printer reports,
// the scale that shrinks (or grows) the page to the printer's paper, and the device mode
// that asks a printer for the document's paper. Plain values in, plain values out; the
// document component feeds them from its state and a printer context.

#include "platform/gdi/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>

namespace plat {
class GdiContext;
struct DevMode;
struct PrinterSettings;
} // namespace plat

// The capabilities of a printer context that margins and scale are computed from.
struct PrinterMetrics {
    int logPixelsX = 0;
    int logPixelsY = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int physicalWidth = 0; // device pixels
    int physicalHeight = 0;
    int horzSize = 0; // millimetres
    int vertSize = 0;

    static PrinterMetrics Of(const plat::GdiContext& printer);
};

class PrintSupport {
public:
    // Left, top, right, bottom unprintable margins in units; nullopt for a context without
    // a resolution.
    static std::optional<std::array<int32_t, 4>> MarginsOf(const PrinterMetrics& printer);
    // The factor that fits the page (in units, as it lies) to the printer's paper: 1.0 when
    // both agree to the millimetre, else the smaller of the two side ratios.
    static double ShrinkToFitScale(plat::Size page, const PrinterMetrics& printer);
    // Asks a device mode for the paper code and orientation; a paper of the user's own
    // (code 256) also carries the page size (as it lies) in tenths of a millimetre.
    static void RequestPaper(plat::DevMode& devMode, int32_t paperCode, plat::Size page, int16_t orientation);
    // The settings of the application's default printer, kept for the life of the process
    // so that changes made to them hold for later printing.
    static plat::PrinterSettings& ApplicationPrinter();
};

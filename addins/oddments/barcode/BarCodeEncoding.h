#pragma once
// Encoding a bar code's data into the shapes of its symbol, in modules (the narrowest bar's
// width), through libzint. What libzint does not do for the symbologies offered here is
// done before or after it: UPC-E zero suppression, supplements, the Codabar and UCC128
// Mod 10 check digits, subset checks of Code 128 A and C, the wide-to-narrow ratio and the
// MaxiCode primary message.

#include <optional>
#include <string>
#include <vector>

struct BarCodeShapes {
    struct Bar {
        double x, y, width, height;
    };
    struct Hexagon {
        double x, y, diameter; // centre
    };
    struct Ring {
        double x, y, radius, width; // width 0: a disc
        bool background;
    };
    std::vector<Bar> bars;
    std::vector<Hexagon> hexagons;
    std::vector<Ring> rings;
    double width = 0; // the symbol's extent
    double height = 0;
    int rows = 1;
    // Whether the bar height given by the user sets the symbol's height; else the symbol
    // keeps its own proportions.
    bool heightFollowsBarHeight = true;
};

struct BarCodeEncodeInput {
    int symbology = 5;
    int checksum = 0;
    int ratio = 0;
    int supplement = 0;
    int pdfSecurity = 0;
    std::string data;

    bool operator==(const BarCodeEncodeInput&) const = default;
};

// The libzint symbology a code 1-27 is drawn with; 0 for a code out of range.
int ZintSymbologyOf(int symbology);

// The symbol's shapes, or nothing with the reason in *error.
std::optional<BarCodeShapes> EncodeBarCode(const BarCodeEncodeInput& input, std::string* error);

// The seven-digit UPC-E number (number system and six digits, no check digit) of an
// 11-digit UPC-A number; empty when the number has no zero-suppressed form.
std::string UpcEFromUpcA(const std::string& upcA);

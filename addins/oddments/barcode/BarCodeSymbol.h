#pragma once
// One symbol to draw: made from a draw record, it encodes its data and draws the bars and
// the human-readable text centred on a point of a device context, in its logical units.

#include "addins/oddments/barcode/BarCodeDrawRecord.h"
#include "addins/oddments/barcode/BarCodeEncoding.h"

#include <memory>
#include <string>
#include <utility>

namespace plat {
class DeviceContext;
class Font;
struct LogFont;
} // namespace plat

// The human-readable text's font, made again only when the record's face, size, style or
// rotation changes, and the width of the text in it.
class BarCodeBarStamp;
class BarCodeDotStamp;

class BarCodeFontCache {
public:
    BarCodeFontCache();
    ~BarCodeFontCache();
    // Null when no such font can be made.
    plat::Font* FontFor(const BarCodeDrawRecord& record);
    // The width of text in the font selected into dc (the last FontFor), in its logical
    // units. Widths are shared by every bar code: measured once per font, text, scaling
    // and resolution.
    int TextWidth(plat::DeviceContext* dc, const std::string& text);

private:
    std::unique_ptr<plat::LogFont> m_key;
    std::unique_ptr<plat::Font> m_font;
};

class BarCodeSymbol {
public:
    // Null when the record cannot make a symbol (symbology, rotation or sizes out of range).
    static std::unique_ptr<BarCodeSymbol> Create(const BarCodeDrawRecord& record);

    // Encodes data (or takes the shapes given for exactly that data) and draws; fonts, dots
    // and bars, when given, keep the text's font and the dots' and bars' pixels between
    // draws. False with the reason in Error() when the data cannot be encoded.
    bool Draw(plat::DeviceContext* dc, int x, int y, const std::string& data, const std::string& humanReadable,
              const BarCodeShapes* shapes = nullptr, BarCodeFontCache* fonts = nullptr, BarCodeDotStamp* dots = nullptr,
              BarCodeBarStamp* bars = nullptr);
    const std::string& Error() const { return m_error; }
    BarCodeEncodeInput EncodeInput(const std::string& data) const;
    // The width and height the drawn shapes and human-readable text take together, turned
    // with the symbol, in the logical units of the record's sizes.
    std::pair<double, double> BlockExtent(const BarCodeShapes& shapes, const std::string& humanReadable) const;

private:
    explicit BarCodeSymbol(const BarCodeDrawRecord& record) : m_record(record) {}
    struct Scale {
        double fx, fy, width, height;
        bool withText;
        double textHeight;
    };
    Scale ScaleOf(const BarCodeShapes& shapes, const std::string& humanReadable) const;
    BarCodeDrawRecord m_record;
    std::string m_error;
};

// Whether the symbology prints a human-readable text at all.
bool SymbologyShowsText(int symbology);

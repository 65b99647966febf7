// The check box goes to HTML and PDF with its box block and, filled in, its field's text.
// RTF has no check box of its own: the box goes there as a text box holding the ballot box
// the form shows, ticked with the box's mark when the screen draws the mark, so a reader
// of the file sees the state; in a table it goes as the table's cell.
#include "objects/CVlxCheckBoxObjCo.h"
#include "objects/ObjectExport.h"
#include "objects/text/FieldValue.h"
#include "platform/core/LengthUnits.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace objexport;

namespace {

// The ballot boxes: empty, with a cross, with a tick.
constexpr const char* kBallotBox = "\xE2\x98\x90";          // U+2610
constexpr const char* kBallotBoxWithX = "\xE2\x98\x92";     // U+2612
constexpr const char* kBallotBoxWithCheck = "\xE2\x98\x91"; // U+2611
// A face that has them wherever the form is exported; readers that lack it fall back to
// another face for these characters.
constexpr const char* kBallotFace = "DejaVu Sans";
// A ballot box fills about four fifths of its em, and a line about 1.17 ems.
constexpr double kBoxPerEm = 0.8;
constexpr double kLinePerEm = 1.17;

const char* BallotBox(int32_t markStyle, bool on)
{
    if (!on) return kBallotBox;
    if (markStyle == kCheckMarkCross) return kBallotBoxWithX;
    if (markStyle == kCheckMarkTick) return kBallotBoxWithCheck;
    return kBallotBox; // a style that draws no mark
}

// The box as one line of RTF, in the box line's colour, its em sized to the box.
std::string BallotRtf(const CheckBoxBlock& box, bool on, int halfPoints)
{
    const uint32_t colour = box.line.colour;
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 " + std::string(kBallotFace) +
           ";}}{\\colortbl ;\\red" + std::to_string(colour & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) +
           "\\blue" + std::to_string((colour >> 16) & 0xFF) + ";}\\pard\\qc\\cf1\\f0\\fs" + std::to_string(halfPoints) +
           " " + BallotBox(box.markStyle, on) + "\\par}";
}

} // namespace

HRESULT CVlxCheckBoxObjCo::Export(IUnknown* sink, LONG dx, LONG dy, LONG phase)
{
    const ExportSinks sinks(sink);
    const bool fillIn = WorkingMode() == 1;
    const auto fill = [&] {
        auto data = StandardData(*this, Data(), dx, dy);
        data->CheckBox() = m_box;
        if (fillIn && CarriesContent(phase))
            data->Text() = ReadFieldValue(Document(), static_cast<IObjComponent*>(this), GetColumnRecordIndex());
        return data;
    };
    if (sinks.html) Send(sinks.html.Get(), fill().Get(), GetKind(), phase);
    if (sinks.rtf) {
        auto data = fill();
        const plat::Rect box = BoxRect();
        const double em = std::max<double>(box.Height(), 1) / kBoxPerEm / plat::kUnitsPerPoint;
        const int halfPoints = std::max(2, static_cast<int>(std::lround(em * 2)));
        // The mark shows as the screen shows it: in fill-in mode, for the field's value.
        data->RtfText() = BallotRtf(m_box, fillIn && IsOn(GetColumnRecordIndex()), halfPoints);
        TextFormat& format = data->Format();
        format.hAlign = kTextAlignCentre;
        format.marginLeft = format.marginRight = format.marginBottom = 0;
        const double line = halfPoints / 2.0 * kLinePerEm * plat::kUnitsPerPoint;
        format.marginTop = std::max<int32_t>(0, static_cast<int32_t>((ShapeRect(0, 0).Height() - line) / 2));
        SendRtfText(sinks.rtf.Get(), data.Get(), GetKind(), phase);
    }
    if (sinks.pdf) Send(sinks.pdf.Get(), fill().Get(), GetKind(), phase);
    return S_OK;
}

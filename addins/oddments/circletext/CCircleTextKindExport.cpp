// The circle text's export data: its text rectangle, line and fill, option values and
// label; the filled-in value only in fill-in mode for an object that is on.
#include "addins/oddments/circletext/CCircleTextKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/circletext/CircleTextOption.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "platform/core/GlobalMemory.h"

#include <cstring>

namespace {

// The RTF text of a block, up to its terminating zero.
std::string CircleTextRtfString(const plat::HGLOBAL* held)
{
    // A missing pointer, a null handle and a failed lock all give an empty string, so the caller
    // needs no separate error path.
    if (!held || !*held) return {};
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(*held));
    if (!bytes) return {};
    // The block may be larger than its text, or hold no terminating zero at all, so the search
    // stops at the block's size. The string copies the bytes before the unlock, after which the
    // pointer must not be used.
    std::string rtf(bytes, strnlen(bytes, plat::GlobalSize(*held)));
    plat::GlobalUnlock(*held);
    return rtf;
}

} // namespace

// Gathers everything from the host first and writes to the driver only once all parts are present.
// The offsets and the mode are ignored, so the coordinates go out just as the host reports them.
HRESULT CCircleTextKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    auto component = HostComponent();
    auto text = HostText();
    const std::optional<plat::Rect> textRect = HostTextRect();
    if (!exportData || !component || !HostRectStyle() || !text || !textRect) return E_FAIL;
    auto lineFill = HostLineFill();
    // Missing line and fill end the export with S_OK and nothing written, unlike the parts tested
    // above, whose absence is an error.
    if (!lineFill) return S_OK;
    LineStyleBlock line;
    FillBlock fill;
    lineFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
    lineFill->GetFill(reinterpret_cast<LONG*>(&fill));
    const TextFormat format = HostTextFormat();
    CExportDataDriver driver(exportData);
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
    // The data object keeps width and height as the right and bottom edges.
    driver.SetLong(DISPID_EOD_RECTLEFT, textRect->left);
    driver.SetLong(DISPID_EOD_RECTTOP, textRect->top);
    driver.SetLong(DISPID_EOD_RECTWIDTH, textRect->right);
    driver.SetLong(DISPID_EOD_RECTHEIGHT, textRect->bottom);
    driver.SetLong(DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(line.colour));
    driver.SetLong(DISPID_EOD_RECTBORDERSTYLE, line.dashStyle);
    driver.SetLong(DISPID_EOD_RECTBORDERWIDTH, line.width);
    driver.SetLong(DISPID_EOD_RECTBACKGROUNDCOLOR, fill.background);
    driver.SetLong(DISPID_EOD_RECTFOREGROUNDCOLOR, static_cast<long>(fill.foreground));
    driver.SetLong(DISPID_EOD_RECTFOREGROUNDPATTERN, fill.pattern);
    const std::string on = CircleTextField(m_record.onValue);
    driver.SetString(DISPID_EOD_CHECKBOXONVALUE, on);
    // The exported rectangle is not narrowed by EllipseRect; the circle option travels as its own
    // value beside it.
    driver.SetLong(DISPID_EOD_RECTROUNDED, m_record.circle);
    // The on-value itself always goes out above. The text string is set only for an object that is
    // on, so its absence is what marks one that is off. The mode is tested first, and the field is
    // not consulted in other modes.
    if (WorkingMode() == 1 && IsCircleTextOn(m_document.Get(), m_host, component->GetColumnRecordIndex(), m_record))
        driver.SetString(DISPID_EOD_TEXTSTRING, on);
    driver.SetLong(DISPID_EOD_TEXTBULLETS, format.bullet);
    driver.SetLong(DISPID_EOD_TEXTCOLOR, static_cast<long>(format.textColour));
    driver.SetLong(DISPID_EOD_TEXTHALIGN, format.hAlign);
    driver.SetLong(DISPID_EOD_TEXTVALIGN, format.vAlign);
    driver.SetLong(DISPID_EOD_TEXTMULTILINE, format.multiLine);
    driver.SetLong(DISPID_EOD_TEXTLINESPACING, static_cast<long>(format.lineSpacing));
    // The exported rectangle is the text rectangle rather than the host's, so the margins are
    // written as zero and not taken from the format.
    for (DISPID margin :
         {DISPID_EOD_TEXTMARGINBOTTOM, DISPID_EOD_TEXTMARGINLEFT, DISPID_EOD_TEXTMARGINRIGHT, DISPID_EOD_TEXTMARGINTOP})
        driver.SetLong(margin, 0);
    driver.SetString(DISPID_EOD_TEXTRTFSTRING, CircleTextRtfString(text->GetRtfHandle()));
    return S_OK;
}

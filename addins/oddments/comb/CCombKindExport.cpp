// Exporting a comb: a first call describes the comb and how many cells it has; the caller
// then asks for each cell's box (part 1) and text (part 2). The host's text is put back
// after a cell's text has lent it its rich-text form, so exporting leaves the form as it was.
#include "addins/oddments/comb/CCombKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "platform/core/GlobalMemory.h"

#include <cstring>

namespace {

constexpr long kCombBoxPart = 1;
constexpr long kCombTextPart = 2;

// The bytes of a global block, read under its lock; empty for none.
std::string GlobalBytes(plat::HGLOBAL block)
{
    if (!block) return {};
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(block));
    if (!bytes) return {};
    std::string copy(bytes, strnlen(bytes, plat::GlobalSize(block)));
    plat::GlobalUnlock(block);
    return copy;
}

plat::HGLOBAL NewGlobalBytes(const std::string& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes.size() + 1);
    if (auto* out = static_cast<char*>(plat::GlobalLock(block))) {
        std::memcpy(out, bytes.c_str(), bytes.size() + 1);
        plat::GlobalUnlock(block);
    }
    return block;
}

// The rich-text form of text in the host's format; the host keeps its own text.
std::string RtfOfText(ITextObject* host, const std::string& text)
{
    std::string ownText;
    host->GetText(&ownText);
    plat::HGLOBAL* own = host->GetRtfHandle();
    const std::string ownRtf = own ? GlobalBytes(*own) : std::string();
    host->SetText(text.c_str());
    plat::HGLOBAL* lent = host->GetRtfHandle();
    const std::string rtf = lent ? GlobalBytes(*lent) : std::string();
    host->SetText(ownText.c_str());
    if (!ownRtf.empty()) host->SetRtfHandle(NewGlobalBytes(ownRtf));
    return rtf;
}

} // namespace

HRESULT CCombKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    auto style = HostRectStyle();
    auto text = HostText();
    if (!exportData || !HostComponent() || !style || !text) return E_FAIL;
    CExportDataDriver driver(exportData);
    RectBlock block;
    LineStyleBlock line;
    FillBlock fill;
    const long item = driver.GetLong(DISPID_EOD_COMBITEMCOUNT);
    if (item < 0) {
        RectData data;
        style->GetRectData(&data);
        block = data.rect;
        line = data.line;
        fill = data.fill;
        driver.SetLong(DISPID_EOD_COMBITEMCOUNT, static_cast<long>(m_cells.size()));
    } else {
        if (item >= static_cast<long>(m_cells.size())) return E_FAIL;
        const CombCell& cell = m_cells[static_cast<size_t>(item)];
        block = cell.cellBlock;
        line = cell.Line();
        fill = cell.Fill();
        const long part = driver.GetLong(DISPID_EOD_ADDINSOBJECTID);
        if (part == kCombBoxPart && cell.toothHeight != kCombFullTooth) {
            const double height = int64_t{block.bottom} - block.top;
            block.top += static_cast<int32_t>((1 - (cell.toothHeight + 1) * 0.125) * height);
            block.sides &= ~kSideTop;
        } else if (part == kCombTextPart) {
            const TextFormat format = HostTextFormat();
            driver.SetLong(DISPID_EOD_TEXTBULLETS, format.bullet);
            driver.SetLong(DISPID_EOD_TEXTCOLOR, static_cast<long>(format.textColour));
            driver.SetLong(DISPID_EOD_TEXTHALIGN, format.hAlign);
            driver.SetLong(DISPID_EOD_TEXTVALIGN, format.vAlign);
            driver.SetLong(DISPID_EOD_TEXTMULTILINE, format.multiLine);
            driver.SetLong(DISPID_EOD_TEXTLINESPACING, static_cast<long>(format.lineSpacing));
            driver.SetLong(DISPID_EOD_TEXTMARGINBOTTOM, format.marginBottom);
            driver.SetLong(DISPID_EOD_TEXTMARGINLEFT, format.marginLeft);
            driver.SetLong(DISPID_EOD_TEXTMARGINRIGHT, format.marginRight);
            driver.SetLong(DISPID_EOD_TEXTMARGINTOP, format.marginTop);
            std::string shown;
            if (cell.prefill) shown = CombPrefillText(cell);
            else if (WorkingMode() == 1) shown = GetCombCellText(static_cast<int>(item), false);
            if (!shown.empty()) driver.SetString(DISPID_EOD_TEXTRTFSTRING, RtfOfText(text.Get(), shown));
        }
    }
    driver.SetLong(DISPID_EOD_RECTLEFT, block.left);
    driver.SetLong(DISPID_EOD_RECTTOP, block.top);
    driver.SetLong(DISPID_EOD_RECTWIDTH, block.right);
    driver.SetLong(DISPID_EOD_RECTHEIGHT, block.bottom);
    driver.SetLong(DISPID_EOD_RECTBORDERDRAW, static_cast<long>(block.sides));
    driver.SetLong(DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(line.colour));
    driver.SetLong(DISPID_EOD_RECTBORDERSTYLE, line.dashStyle);
    driver.SetLong(DISPID_EOD_RECTBORDERWIDTH, line.width);
    driver.SetLong(DISPID_EOD_RECTBACKGROUNDCOLOR, fill.background);
    driver.SetLong(DISPID_EOD_RECTFOREGROUNDCOLOR, static_cast<long>(fill.foreground));
    driver.SetLong(DISPID_EOD_RECTFOREGROUNDPATTERN, fill.pattern);
    driver.SetLong(DISPID_EOD_RECTROUNDED, static_cast<long>(block.corners));
    driver.SetLong(DISPID_EOD_RECTROUNDHEIGHT, block.radiusY);
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
    return S_OK;
}

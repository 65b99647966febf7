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
#include <string>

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

const CombExportState* CCombKind::ExportStateFor(IDispatch* exportData, bool fresh)
{
    if (!fresh && m_export && m_export->data == exportData) return &*m_export;
    m_export.reset();
    auto text = HostText();
    if (!HostComponent() || !HostRectStyle() || !text) return nullptr;
    m_export.emplace();
    m_export->data = exportData;
    text->GetTextFormat(&m_export->format);
    m_export->workingMode = WorkingMode();
    return &*m_export;
}

HRESULT CCombKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    if (!exportData) return E_FAIL;
    CExportDataDriver driver(exportData);
    const long asked = driver.CombItemCount();
    const CombExportState* state = ExportStateFor(exportData, asked < 0);
    if (!state) return E_FAIL;
    ExportItemBlocks item;
    item.addinsObjectId = m_kind.exportId;
    if (asked < 0) {
        auto style = HostRectStyle();
        RectData data;
        style->GetRectData(&data);
        item.rect = &data.rect;
        item.line = &data.line;
        item.fill = &data.fill;
        item.combItemCount = static_cast<LONG>(m_cells.size());
        driver.SetItem(item);
        return S_OK;
    }
    if (asked >= static_cast<long>(m_cells.size())) return E_FAIL;
    const CombCell& cell = m_cells[static_cast<size_t>(asked)];
    RectBlock block = cell.cellBlock;
    const LineStyleBlock line = cell.Line();
    const FillBlock fill = cell.Fill();
    item.rect = &block;
    item.line = &line;
    item.fill = &fill;
    const long part = driver.AddinsObjectId();
    std::string rtf;
    if (part == kCombBoxPart && cell.toothHeight != kCombFullTooth) {
        const double height = int64_t{block.bottom} - block.top;
        block.top += static_cast<int32_t>((1 - (cell.toothHeight + 1) * 0.125) * height);
        block.sides &= ~kSideTop;
    } else if (part == kCombTextPart) {
        item.format = &state->format;
        std::string shown;
        if (cell.prefill) shown = CombPrefillText(cell);
        else if (state->workingMode == 1) shown = GetCombCellText(static_cast<int>(asked), false);
        auto text = shown.empty() ? plat::ComPtr<ITextObject>() : HostText();
        if (text) {
            rtf = RtfOfText(text.Get(), shown);
            item.rtf = &rtf;
        }
    }
    // As with single puts, a word the data object refuses does not stop the others.
    driver.SetItem(item);
    // The text of the last cell ends the export.
    if (part == kCombTextPart && asked + 1 == static_cast<long>(m_cells.size())) m_export.reset();
    return S_OK;
}

// Whether the symbol fits its frame: a new bar code's frame, and one changed on its page,
// grows to hold it, and printing and exporting ask which symbols their frames cut off.
#include "addins/oddments/barcode/CBarCodeKind.h"

#include "addins/oddments/barcode/BarCodeDrawRecord.h"
#include "addins/oddments/barcode/BarCodeSymbol.h"
#include "objects/api/RectBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::optional<std::pair<double, double>> CBarCodeKind::SymbolExtent(const BarCodeDrawRecord& record)
{
    const auto symbol = BarCodeSymbol::Create(record);
    if (!symbol) return std::nullopt;
    const BarCodeShapes* shapes = ShapesFor(*symbol);
    if (!shapes) return std::nullopt;
    return symbol->BlockExtent(*shapes, m_texts.humanReadable);
}

void CBarCodeKind::GrowFrameToSymbol(RectData& data)
{
    const auto extent = SymbolExtent(MakeDrawRecord(HostTextFormat()));
    if (!extent) return;
    RectBlock& frame = data.rect;
    const int32_t left = std::min(frame.left, frame.right);
    const int32_t top = std::min(frame.top, frame.bottom);
    const auto needed = [](double length) { return static_cast<int32_t>(std::ceil(length)); };
    frame.right = std::max({frame.left, frame.right, left + needed(extent->first)});
    frame.bottom = std::max({frame.top, frame.bottom, top + needed(extent->second)});
    frame.left = left;
    frame.top = top;
}

// The symbol as Draw, DrawAt and FillExportData draw it: the record and texts as they
// stand, centred in the frame.
BOOL CBarCodeKind::IsSymbolCutOff()
{
    const std::optional<plat::Rect> area = HostRect(0, 0);
    if (!area) return FALSE;
    const auto extent = SymbolExtent(MakeDrawRecord(HostTextFormat()));
    if (!extent) return FALSE;
    return extent->first > std::abs(area->Width()) || extent->second > std::abs(area->Height()) ? TRUE : FALSE;
}

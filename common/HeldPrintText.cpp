/*
 * Keeps what one printed drawing leaves for the next; taking the height or releasing the line also
 * clears it.
 */
#include "common/HeldPrintText.h"

#include "common/PrintedLine.h"

#include <utility>

HeldPrintText::HeldPrintText() = default;
HeldPrintText::~HeldPrintText() = default;

bool HeldPrintText::TakeLineHeight(double zoom, const plat::Rect& control)
{
    const std::optional<LineHeight> kept = std::exchange(m_lineHeight, std::nullopt);
    return kept && kept->zoom == zoom && kept->control == control;
}

void HeldPrintText::HoldLine(std::unique_ptr<PrintedLine> line) { m_line = std::move(line); }

bool HeldPrintText::ReleaseLine()
{
    // Deferred text belongs to the line being dropped and must not outlive it.
    m_deferredText.reset();
    return std::exchange(m_line, nullptr) != nullptr;
}

#include "common/HeldPrintText.h"

#include <utility>

bool HeldPrintText::TakeLineHeight(double zoom, const plat::Rect& control)
{
    const std::optional<LineHeight> kept = std::exchange(m_lineHeight, std::nullopt);
    return kept && kept->zoom == zoom && kept->control == control;
}

bool HeldPrintText::ReleaseLine() { return std::exchange(m_lineHeld, false); }

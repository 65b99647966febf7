#include "formula/FormulaMessages.h"

#include "formula/FormulaStrings.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <utility>

namespace formula {

int FmlMessageBox(const std::string& text, uint32_t type)
{
    constexpr uint32_t kIconMask = 0xF0;
    constexpr uint32_t kButtonMask = 0x0F;
    if ((type & kIconMask) == 0) {
        switch (type & kButtonMask) {
        case plat::MB_OK:
        case plat::MB_OKCANCEL:
        case plat::MB_YESNO:
        case plat::MB_YESNOCANCEL: type |= plat::MB_ICONEXCLAMATION; break;
        default: break;
        }
    }
    return plat::MessageBox(nullptr, text, strings::kCaption, type);
}

void FormulaMessageHold::End()
{
    if (m_depth == 0 || --m_depth > 0) return;
    // Taken before any is shown: a message box runs an event loop, in which another batch
    // may begin.
    for (const auto& held : std::exchange(m_held, {})) FmlMessageBox(held.second, plat::MB_OK);
}

void FormulaMessageHold::Tell(const std::string& key, const std::string& text)
{
    if (m_depth == 0) {
        FmlMessageBox(text, plat::MB_OK);
        return;
    }
    const bool told = std::any_of(m_held.begin(), m_held.end(), [&](const auto& held) { return held.first == key; });
    if (!told) m_held.emplace_back(key, text);
}

} // namespace formula

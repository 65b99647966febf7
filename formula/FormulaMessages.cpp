#include "formula/FormulaMessages.h"

#include "formula/FormulaStrings.h"
#include "platform/core/DialogHook.h"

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

} // namespace formula

#include "formula/FormulaModule.h"

namespace formula {

FormulaModuleState& Module()
{
    static FormulaModuleState state;
    return state;
}

std::string LimitHelpPath(const std::string& path)
{
    constexpr size_t kMaxBytes = 259;
    if (path.size() <= kMaxBytes) return path;
    size_t cut = kMaxBytes;
    // Step back over UTF-8 continuation bytes so the cut falls between characters.
    while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
    return path.substr(0, cut);
}

} // namespace formula

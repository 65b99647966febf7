/*
 * Stores the Show data dialog's placement in the current user's registry and moves a window
 * rectangle back into view. Loading and saving share ShowDataOptions, which opens or creates the
 * key as asked.
 */
#include "database/ShowDataPlacement.h"

#include "platform/registry/Registry.h"

#include <algorithm>
#include <memory>
#include <string>

namespace ledgerly {

namespace {

constexpr const char* kShowDataKey = "Software\\Karvatek Inc\\ShowDBDlg";
constexpr const char* kShowDataSubKey = "Options";

std::unique_ptr<plat::RegistryKey> ShowDataOptions(bool create)
{
    // Only saving creates keys; loading merely opens them, so a first run leaves the registry
    // untouched and yields no placement.
    if (create) {
        const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kShowDataKey);
        return key ? key->CreateSubKey(kShowDataSubKey) : nullptr;
    }
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kShowDataKey);
    return key ? key->OpenSubKey(kShowDataSubKey) : nullptr;
}

} // namespace

std::optional<ShowDataPlacement> LoadShowDataPlacement()
{
    const auto options = ShowDataOptions(false);
    if (!options) return std::nullopt;
    const auto left = options->GetDword("left");
    const auto top = options->GetDword("top");
    const auto width = options->GetDword("width");
    const auto height = options->GetDword("height");
    const auto maximized = options->GetDword("Maximized");
    if (!left || !top || !width || !height || !maximized) return std::nullopt;
    // The casts restore negative coordinates: a left of -8 is saved as 0xFFFFFFF8 and comes back
    // as -8.
    return ShowDataPlacement{int32_t(*left), int32_t(*top), int32_t(*width), int32_t(*height), *maximized != 0};
}

void SaveShowDataPlacement(const ShowDataPlacement& placement)
{
    const auto options = ShowDataOptions(true);
    if (!options) return;
    options->SetDword("left", uint32_t(placement.left));
    options->SetDword("top", uint32_t(placement.top));
    options->SetDword("width", uint32_t(placement.width));
    options->SetDword("height", uint32_t(placement.height));
    options->SetDword("Maximized", placement.maximized ? 1 : 0);
}

plat::Rect FitShowDataRect(plat::Rect window, const plat::Rect& workArea)
{
    const int32_t left = std::max(0, window.right - workArea.right);
    const int32_t up = std::max(0, window.bottom - workArea.bottom);
    window.Offset(-left, -up);
    // Done last so that the top-left corner wins when the window is larger than the work area.
    // With a work area ending at 1920, a window from 0 to 2500 moves left by 580, then right by
    // 580, and its right side stays outside. The size never changes.
    window.Offset(std::max(0, -window.left), std::max(0, -window.top));
    return window;
}

} // namespace ledgerly

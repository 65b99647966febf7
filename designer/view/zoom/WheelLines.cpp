/*
 * Reads the per-user registry value on each call and falls back to Qt's setting when the key, the
 * value or a leading number is missing.
 */
#include "designer/view/zoom/WheelLines.h"

#include "platform/registry/Registry.h"

#include <QApplication>

#include <charconv>
#include <optional>
#include <string>

namespace {

std::optional<int> RegistryWheelLines()
{
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, "Control Panel\\Desktop");
    const std::optional<std::string> text = key ? key->GetString("WheelScrollLines") : std::nullopt;
    if (!text) return std::nullopt;
    int lines = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), lines);
    // Parsing stops at the first non-digit, so "3 lines" gives 3, while "", " 3" and "+3" are
    // refused.
    if (error != std::errc() || end == text->data()) return std::nullopt;
    return lines;
}

} // namespace

int WheelScrollLines()
{
    if (const std::optional<int> lines = RegistryWheelLines()) return *lines;
    return QApplication::wheelScrollLines();
}

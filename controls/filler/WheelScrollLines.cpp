/*
 * Reads the setting afresh on each call, so a change shows at the next one.
 */
#include "controls/filler/WheelScrollLines.h"

#include "platform/registry/Registry.h"

#include <QApplication>

#include <charconv>
#include <string>

namespace filler {

int WheelScrollLines()
{
    if (auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, "Control Panel\\Desktop")) {
        if (const auto text = key->GetString("WheelScrollLines")) {
            int lines = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), lines);
            // Leading digits suffice and zero or negative values pass unchanged: "5x" gives 5,
            // "-1" gives -1.
            if (error == std::errc() && end != text->data()) return lines;
        }
    }
    const int system = QApplication::wheelScrollLines();
    return system > 0 ? system : 3;
}

} // namespace filler

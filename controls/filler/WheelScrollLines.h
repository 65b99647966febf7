#pragma once
// Lines scrolled per wheel notch: the user's "WheelScrollLines" under "Control Panel\Desktop",
// else the toolkit's setting, else 3.

namespace filler {

int WheelScrollLines();

} // namespace filler

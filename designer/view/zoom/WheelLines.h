#pragma once
// Lines the view scrolls per wheel notch: the user's "WheelScrollLines" under
// "Control Panel\Desktop" as a decimal string when present, else the desktop's setting.

int WheelScrollLines();

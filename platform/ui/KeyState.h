#pragma once
// Keyboard and mouse-button state. GetKeyState answers as of the input event being
// handled (the state a message handler sees); GetAsyncKeyState adds what the system
// reports right now. Both set bit 15 when the key is down and bit 0 when a toggle key
// (Caps Lock, Num Lock, Scroll Lock) is on.

#include "platform/ui/VirtualKeys.h"

#include <cstdint>

namespace plat {

int16_t GetKeyState(int virtualKey);
int16_t GetAsyncKeyState(int virtualKey);
// 256 state bytes: 0x80 down, 0x01 toggled.
BOOL GetKeyboardState(uint8_t state[256]);

} // namespace plat

#pragma once
// Translation of Qt's key and mouse input into the classic message parameters.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <Qt>

class QKeyEvent;

namespace plat {

// The virtual-key code of a Qt key; 0 for keys without one.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// The lParam of a key message: repeat count 1, scan code, extended-key, context (Alt),
// previous-state (auto-repeat) and transition (release) bits.
LPARAM KeyMessageParam(const QKeyEvent& event, bool release);
// MK_ flags of a mouse message.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace plat

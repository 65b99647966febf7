#pragma once
// Catches Tab, Shift+Tab and Escape on the control's window and on every window inside it
// (also those made later, such as the fields' fill-in windows) before they act on them.

#include <functional>

class QWidget;

namespace filler {

// handler(virtualKey, shift) returns true when it took the key.
void InstallKeyFilter(QWidget* root, std::function<bool(int virtualKey, bool shift)> handler);

} // namespace filler

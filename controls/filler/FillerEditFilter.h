#pragma once
// Calls action after widget loses the keyboard focus (and its own handling ran).

#include <functional>

class QWidget;

namespace filler {

void OnFocusOut(QWidget* widget, std::function<void()> action);

} // namespace filler

#pragma once
// A window that paints from a buffer of its own (the designer's back-buffered view) lends
// device contexts over that buffer to code that knows only the window, such as an add-in
// drawing exclusive-or feedback while it tracks the mouse. Drawing the same feedback twice
// through such a context restores the picture.

#include <functional>
#include <memory>

namespace plat {

class DeviceContext;
class Window;

using ClientDCSource = std::function<std::unique_ptr<DeviceContext>()>;

// Registers the window's lender; an empty source withdraws it (the window does so before
// it goes).
void SetClientDCSource(const Window* window, ClientDCSource source);
// A context over the window's client picture, or null when the window lends none.
std::unique_ptr<DeviceContext> ClientDCOf(const Window* window);

} // namespace plat

#pragma once
// Creation trackers draw their rubber bands in exclusive-or over the view of the document
// they create in: the view window lends a client context, which gets the view's zoom
// mapping for the call. Without a context nothing is drawn and the creation goes on.

#include <functional>

struct IFileComponent;
namespace plat {
class DeviceContext;
}

// True when draw ran (with R2_XORPEN set and logical document units).
bool DrawOnCreationView(IFileComponent& document, const std::function<void(plat::DeviceContext&)>& draw);

#pragma once
// The add-in folder: add-in servers are loaded only from the folder the user's "Objects"
// setting names, so neither a document nor a stray file can make the program load a
// library of its choosing. The answers are kept between creations: a registry write in this
// process or a second's time makes them read again.

#include "platform/com/ComBase.h"

#include <string>

namespace plat::com {

// The folder named by "Objects" under "SOFTWARE\Karvatek Inc\Vellumix", links resolved;
// empty when the value is missing, not absolute or names no existing folder.
std::string AddInFolder();

// Whether file, links resolved, lies inside the add-in folder (at any depth).
bool FileInAddInFolder(const std::string& file);

// Whether the class keys name a library for server that lies inside the add-in folder.
bool ServerInAddInFolder(REFCLSID server);

} // namespace plat::com

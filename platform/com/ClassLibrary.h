#pragma once
// Which library file the class keys name as a class's in-process server, for callers that
// must know where a class would come from before creating it (add-ins are created only
// from their own folder).

#include "platform/com/ComBase.h"

#include <string>

namespace plat::com {

// The file named by clsid's InprocServer32 key, made absolute against the class-key file's
// folder; empty when the class keys name none. Classes registered in this process only
// have no file. Nothing is loaded.
std::string ClassLibraryFile(REFCLSID clsid);

} // namespace plat::com

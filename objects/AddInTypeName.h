#pragma once
// The name an add-in host's kind goes by.

#include <string>

class CVlxExternalObjCo;

// The name the add-in's library gives the host's kind ("Bar Code"), as the object bar shows
// it; empty while the add-in is missing or its library names nothing.
std::string AddInTypeName(CVlxExternalObjCo& host);

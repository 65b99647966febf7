#pragma once
// The class factories a document has used, by ProgID. A form of many objects creates the
// same few components over and over; asking the runtime each time costs a class lookup, a
// library lookup and a new factory per object. A cached factory holds its library's lock,
// so the library stays loaded while the document lives.

#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <utility>
#include <vector>

class ClassFactoryCache {
public:
    // A new instance of the class of progId, asked for iid; the runtime's failure when the
    // class or its factory cannot be had (nothing is cached then).
    HRESULT CreateInstance(const char* progId, REFIID iid, void** out);

private:
    std::vector<std::pair<std::string, plat::ComPtr<IClassFactory>>> m_factories;
};
